// Parses every vector of the parse test program's cases that must parse, a
// number of rounds, for counting instructions under callgrind:
//
//   valgrind --tool=callgrind --toggle-collect='vorn::try_parse_cli*'
//            build/release/bench/instructions/vorn_parse_loop 100
//
// The instructions collected, divided by the calls callgrind_annotate shows,
// are the cost of one parse, grammar build included.

#include <cstdio>
#include <cstdlib>

#include "vorn/parse/try_parse_cli.hpp"
#include "vorn_case_vectors.hpp"

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100;
  long parsed = 0;
  long vectors = 0;
  for (const bench::CaseVector& vector : bench::vorn_case_vectors()) vectors += vector.parses ? 1 : 0;
  for (long round = 0; round < rounds; ++round) {
    for (const bench::CaseVector& vector : bench::vorn_case_vectors()) {
      if (vector.parses && vorn::try_parse_cli(vector.args).has_value()) ++parsed;
    }
  }
  std::printf("%ld parses of %ld vectors\n", parsed, vectors);
  return parsed == rounds * vectors ? 0 : 1;
}
