#pragma once
// Argument vectors of some named cases of the parse test program. The cases
// there write their vectors inline, so these are a hand-picked stand-in until
// the vectors are shared as data.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct CaseVector {
  std::string_view name;  // the case's name in the parse test program
  std::vector<std::string> args;
  bool parses = true;
};

[[nodiscard]] std::span<const CaseVector> vorn_case_vectors();

}  // namespace bench
