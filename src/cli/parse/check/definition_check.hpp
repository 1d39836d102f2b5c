#pragma once
/// @file
/// Sanity checks of a command tree: mistakes in a definition that a parse
/// would show only for some command lines, or never. A tool compiled without
/// NDEBUG (a Debug build) runs them on every tree it parses, whether the
/// engine it links was compiled with NDEBUG or not; a unit test runs them on
/// a finished tree.

#include <string>
#include <vector>

#include "cli/declare/command.hpp"

namespace cli {

/// Every problem of the tree under `root`, each as "<command path>: <what>";
/// empty for a sane definition.
[[nodiscard]] std::vector<std::string> definition_problems(const Command& root);

/// Prints the problems of `root` and aborts if there are any. A faulty
/// definition is a programming error no command line causes.
void debug_check_definition(const Command& root);

namespace detail {

/// What every parse runs on its tree first, when set. A translation unit
/// compiled without NDEBUG that includes this header sets it to
/// debug_check_definition as the program starts: the tool's build decides,
/// not the engine's, and a release tool links none of the checker.
extern void (*parse_definition_check)(const Command& root);

#ifndef NDEBUG
[[maybe_unused]] static const bool definition_check_set = (parse_definition_check = &debug_check_definition, true);
#endif

}  // namespace detail

}  // namespace cli
