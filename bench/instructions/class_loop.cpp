// Parses the vectors of one outcome class a number of rounds, for counting
// instructions under callgrind (bench/instructions/per_class.sh runs it):
//
//   valgrind --tool=callgrind --toggle-collect='vorn::try_parse_cli*'
//            build/release/bench/instructions/vorn_class_loop CLASS ROUNDS
//
// `vorn_class_loop` alone lists the classes, a line each: name, vector count
// and what the parses end in. Exits 1 when a vector ends otherwise than its
// class says (a record for the successes, an error for the rest).

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "outcome_classes.hpp"
#include "vorn/parse/try_parse_cli.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    for (const bench::OutcomeClass& c : bench::outcome_classes()) {
      std::printf("%.*s\t%zu\t%.*s\n", static_cast<int>(c.name.size()), c.name.data(), c.vectors.size(),
                  static_cast<int>(c.what.size()), c.what.data());
    }
    return 0;
  }
  const std::string_view wanted = argv[1];
  const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1;
  for (const bench::OutcomeClass& c : bench::outcome_classes()) {
    if (c.name != wanted) continue;
    const bool succeeds = c.name.starts_with("success");
    long wrong = 0;
    for (long round = 0; round < rounds; ++round) {
      for (const auto& vector : c.vectors) {
        if (vorn::try_parse_cli(vector).has_value() != succeeds) ++wrong;
      }
    }
    return wrong == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "vorn_class_loop: no class %s\n", argv[1]);
  return 2;
}
