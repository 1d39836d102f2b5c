// count on gflags per run, for instruction counts beside the examples' loops
// (bench/instructions/examples/example_loop.hpp says how they run). gflags
// registers its flags once, at static initialisation, so a run is the parse
// alone: a copy of argv (the call rearranges it) and one call, which sets the
// flags.

#define main count_gflags_main  // the peer's own main is left unused
#include "count_gflags.cpp"     // NOLINT(bugprone-suspicious-include): the peer itself, main renamed
#undef main

#include <vector>

#include "instructions/examples/example_loop.hpp"

namespace bench {

[[gnu::noinline]] bool one_run(int argc, char** argv) {
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);
  char** words = copy.data();
  gflags::ParseCommandLineNonHelpFlags(&argc, &words, true);
  return true;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run_rounds(argc, argv); }
