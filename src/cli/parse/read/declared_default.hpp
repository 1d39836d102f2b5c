#pragma once
// The default an argument declares, put in the matches of its level when the
// command line gave it no value: a flag's false (or a negatable flag's
// declared true), or the declared text parsed by its kind. Internal; shared by
// the plain defaults and those of a level whose arguments declare conditions.

#include <cstddef>
#include <cstdint>

#include "cli/base/types/result.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// The declared text of argument `position` of the level, parsed by its kind.
// Out of line: most arguments not given are flags or declare no default.
[[nodiscard]] Result<void, Error> apply_parsed_default(Level& level, std::size_t position);

// `position`: the argument's place in its command, which is its entry's in the matches.
[[nodiscard]] inline Result<void, Error> apply_declared_default(Level& level, std::size_t position) {
  const Arg& arg = level.command->args()[position];
  if (arg.is_flag()) {
    // A negatable flag may default to true.
    const bool on = arg.default_value && *arg.default_value == "true";
    level.matches.add_value_at(position, Value(on), ValueSource::Default);
    return {};
  }
  if (!arg.default_value) return {};
  // A count starts at 0, which needs no parse.
  if (arg.repeat == Repeat::Count && *arg.default_value == "0") {
    level.matches.add_value_at(position, Value(std::uint64_t{0}), ValueSource::Default);
    return {};
  }
  return apply_parsed_default(level, position);
}

// The declared default of every argument from `begin` to `end` (excluded)
// that the command line did not give.
[[nodiscard]] inline Result<void, Error> apply_declared_defaults(Level& level, std::size_t begin, std::size_t end) {
  for (std::size_t a = begin; a < end; ++a) {
    if (level.given_at[a] != 0) continue;
    if (Result<void, Error> applied = apply_declared_default(level, a); !applied) return applied;
  }
  return {};
}

}  // namespace cli::detail
