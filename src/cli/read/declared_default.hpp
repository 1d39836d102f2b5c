#pragma once
// The default an argument declares, put in the matches of its level when the
// command line gave it no value: a flag's false (or a negatable flag's
// declared true), or the declared text parsed by its kind. Internal; shared by
// the plain defaults and those of a level whose arguments declare conditions.

#include "cli/read/level.hpp"
#include "cli/util/result.hpp"
#include "cli/values/parse_value.hpp"

namespace cli::detail {

inline Result<void, Error> apply_declared_default(Level& level, const Arg& arg) {
  if (arg.is_flag()) {
    // A negatable flag may default to true.
    const bool on = arg.default_value && *arg.default_value == "true";
    level.matches.add_value(arg.id, on ? Value(true) : Value(false), ValueSource::Default);
  } else if (arg.default_value) {
    Result<Value, Error> value = parse_value(arg, *arg.default_value);
    if (!value) return Unexpected(std::move(value.error()));
    level.matches.add_value(arg.id, std::move(*value), ValueSource::Default);
  }
  return {};
}

}  // namespace cli::detail
