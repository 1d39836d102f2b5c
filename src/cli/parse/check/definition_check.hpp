#pragma once
/// @file
/// Sanity checks of a command tree: mistakes in a definition that a parse
/// would show only for some command lines, or never. Debug builds run them
/// on every tree they parse with; a unit test runs them on a finished tree.

#include <string>
#include <vector>

#include "cli/declare/command.hpp"

namespace cli {

/// Every problem of the tree under `root`, each as "<command path>: <what>";
/// empty for a sane definition.
[[nodiscard]] std::vector<std::string> definition_problems(const Command& root);

/// In debug builds: prints the problems of `root` and aborts if there are
/// any. A faulty definition is a programming error no command line causes.
void debug_check_definition(const Command& root);

}  // namespace cli
