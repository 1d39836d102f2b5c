#pragma once
// The loop shared by the examples' instruction loops (count_loop.cpp,
// crate_loop.cpp, fetch_loop.cpp): each round runs what the example pays per
// process for its command line, in bench::one_run, which callgrind counts
// alone (--toggle-collect='bench::one_run*'):
//
//   LOOP ROUNDS WORD...     WORD... is the command line, program name first
//
// Exits 1 when a round's parse fails (help and errors are failures too), so
// that the script can say which command lines end in an error.

#include <cstdlib>

namespace bench {

// One run's work; true when the command line parsed.
bool one_run(int argc, char** argv);

inline int run_rounds(int argc, char** argv) {
  if (argc < 3) return 2;
  const long rounds = std::strtol(argv[1], nullptr, 10);
  bool parsed = true;
  for (long round = 0; round < rounds; ++round) parsed = one_run(argc - 2, argv + 2) && parsed;
  return parsed ? 0 : 1;
}

}  // namespace bench
