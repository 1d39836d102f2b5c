#pragma once
// The conditions between arguments that a parse checks once the line is
// read: an argument that needs others, one required unless another is
// given, and defaults that depend on another argument's value. Internal to
// the parser; run only for a level whose arguments declare any.

#include "cli/base/types/result.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/read/environment.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// What validate.cpp calls at a level whose arguments declare conditions, by
// pointer: only a grammar that declares them links them (Arg::extended).
// Before the required arguments: values from the environment (which count as
// given from then on), required_unless, then needs, each only where a bit of
// Level::relations says an argument declares it; then the defaults.
struct RelationChecks {
  Result<void, Error> (*environment)(Level& level, EnvironmentLookup lookup);  // read_environment
  Result<void, Error> (*required_unless)(const Level& level);                  // check_required_unless
  Result<void, Error> (*needs)(const Level& level);                            // check_needs
  Result<void, Error> (*defaults)(Level& level);                               // apply_defaults_with_conditions
};

// An argument given without one it needs: the first such pair, in declaration order.
[[nodiscard]] Result<void, Error> check_needs(const Level& level);

// An argument required unless one of its alternatives is given, given with none.
[[nodiscard]] Result<void, Error> check_required_unless(const Level& level);

// The default of every argument not given, its conditional defaults first
// (the first that holds), then as validate.cpp's apply_defaults.
[[nodiscard]] Result<void, Error> apply_defaults_with_conditions(Level& level);

}  // namespace cli::detail
