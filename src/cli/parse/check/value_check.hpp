#pragma once
// The definition checks of what an argument's values must be: ranges,
// choices, custom parse functions, and the short names a negative number
// could be mistaken for. Internal to the checker.

#include <string>
#include <vector>

#include "cli/declare/command.hpp"

namespace cli::detail {

// The faults of `arg`'s value rules, each a phrase after its name
// ("has a range but its kind u64 ..."): appended to `problems`.
void value_rule_problems(const Arg& arg, std::vector<std::string>& problems);

// The faults of `command` as a whole: a digit as a short name where a signed
// or floating option takes "-3" as its value.
void negative_number_problems(const Command& command, std::vector<std::string>& problems);

}  // namespace cli::detail
