#pragma once
/// @file
/// What help says of an argument's values beyond its help text: its range
/// ("[range: 1 to 65535]") and its possible values.

#include <string>

#include "cli/declare/arg.hpp"

namespace cli {

/// A bound as help and messages write it: "-5", "65535", "0.5", "1e+300".
[[nodiscard]] std::string bound_text(const Bound& bound);

/// Appends to `help` what it says of the argument's values: " [range: 0 to
/// 10]" (or "at least 1", "at most 10"), and " [possible values: a, b]"; when
/// a possible value has a help line, a list of them on lines of their own
/// instead ("Possible values:" and "- GET: fetch the body"). Nothing for an
/// argument with neither.
void append_value_notes(std::string& help, const Arg& arg);

}  // namespace cli
