#pragma once
// A command tree shaped like a real tool's, for measuring the engine alone:
// a root with 28 leaf subcommands and one group of 15 more (45 commands),
// 110 arguments in all: required and defaulted positionals, trailing lists,
// flags with short names, a conflict, number and path options.

#include <span>
#include <string>

#include "cli/declare/command.hpp"

namespace bench {

// How the leaves declare their arguments: one add_arg() call each (copied), or
// by borrowing constant arrays.
enum class Declarations { Copied, Borrowed };

[[nodiscard]] cli::Command build_synthetic_tree(cli::Command::allocator_type alloc = {},
                                                Declarations declarations = Declarations::Copied);

// A short vector through the group: `tool task start job-7 --timeout 5 --verbose`.
[[nodiscard]] std::span<const std::string> synthetic_short_vector();

}  // namespace bench
