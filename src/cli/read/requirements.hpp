#pragma once
// The conditions between arguments that a parse checks once the line is
// read: an argument that needs others, one required unless another is
// given, and defaults that depend on another argument's value. Internal to
// the parser; run only for a level whose arguments declare any.

#include "cli/error/error.hpp"
#include "cli/read/level.hpp"
#include "cli/util/result.hpp"

namespace cli::detail {

// An argument given without one it needs: the first such pair, in declaration order.
[[nodiscard]] Result<void, Error> check_needs(const Level& level);

// An argument required unless one of its alternatives is given, given with none.
[[nodiscard]] Result<void, Error> check_required_unless(const Level& level);

// The first of `arg`'s conditional defaults that holds, added as its value;
// false when none holds.
[[nodiscard]] Result<bool, Error> apply_conditional_default(Level& level, const Arg& arg);

}  // namespace cli::detail
