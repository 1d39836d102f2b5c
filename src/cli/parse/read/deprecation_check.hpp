#pragma once
// The warnings of a parse that used something deprecated. Internal to the
// parser, which calls these only at a command that declares deprecations.

#include <span>
#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// `sub` was chosen by the word `word`: a warning when that is a deprecated alias.
void check_alias(const Command& sub, std::string_view word);

// A warning for each deprecated argument of `level` given on the command
// line, and for each deprecated value it holds that was not its default.
void check_deprecations(Level& level);

}  // namespace cli::detail
