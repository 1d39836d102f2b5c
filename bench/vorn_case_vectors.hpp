#pragma once
// The argument vectors of the named cases of the parse test program, taken
// from its registry so that the benchmarks run exactly the same vectors.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct CaseVector {
  std::string_view name;  // the case's name in the parse test program
  std::vector<std::string> args;
  bool parses = true;  // every case parses except the ones that check a rejection
};

[[nodiscard]] std::span<const CaseVector> vorn_case_vectors();

}  // namespace bench
