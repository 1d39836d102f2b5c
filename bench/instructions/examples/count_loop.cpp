// examples/count per run: declaring the grammar, parsing the command line (both
// in the arena the example's main holds) and reading the matches as the example's run() does (the four flags and the
// files), without reading the files. See example_loop.hpp.

#define main count_main                 // the example's own main is left unused
#include "../../../examples/count.cpp"  // NOLINT(bugprone-suspicious-include): the example itself, main renamed
#undef main

#include "example_loop.hpp"

namespace bench {

[[gnu::noinline]] bool one_run(int argc, char** argv) {
  cli::ParseArena<> arena;  // as the example's main holds it
  const cli::Command root = declare_count(arena);
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, argc, argv, {}, arena);
  if (!matches) return false;
  const Wanted wanted{.lines = *matches->take_one<bool>("lines"),
                      .words = *matches->take_one<bool>("words"),
                      .bytes = *matches->take_one<bool>("bytes"),
                      .chars = *matches->take_one<bool>("chars")};
  const std::vector<std::string> files = matches->take_all("files").value_or(std::vector<std::string>{});
  static_cast<void>(wanted);
  return true;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run_rounds(argc, argv); }
