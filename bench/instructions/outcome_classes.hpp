#pragma once
// Argument vectors grouped by what their parse ends in (a record, a display,
// each kind of error), for instruction counts per class.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct OutcomeClass {
  std::string_view name;  // "success", "unknown-subcommand", ...
  std::string_view what;  // a line for the table
  std::vector<std::vector<std::string>> vectors;
};

// Every class, the successes first: the parsing vectors of the parse test
// program's cases (all of them, then the top-level and the `live` ones), then
// the displays and the errors.
[[nodiscard]] std::span<const OutcomeClass> outcome_classes();

}  // namespace bench
