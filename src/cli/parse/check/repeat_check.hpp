#pragma once
// The definition checks of what only some grammars declare: repeats and
// counts, lists, negations, globals, needs, required_unless and conditional
// defaults. Internal to the definition checker.

#include <string>
#include <vector>

#include "cli/declare/command.hpp"

namespace cli::detail {

// Appends "<path>: <problem>" for each fault of `arg`, an argument of `command`.
void check_declared_extras(const Command& command, const Arg& arg, const std::string& path,
                           std::vector<std::string>& problems);

// Appends a problem for each global argument of `command` whose name a
// command below it takes too.
void check_globals(const Command& command, const std::string& path, std::vector<std::string>& problems);

}  // namespace cli::detail
