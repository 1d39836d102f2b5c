#pragma once
/// @file
/// A debugging text of a command record: the variant name and every field
/// with its value. Plain mode is one line; pretty mode puts every field on a
/// line of its own, indented by nesting.

#include <string>

#include "vorn/model/command_records.hpp"

namespace vorn {

/// The text of a top-level record: one line, or with `pretty` one field a line.
[[nodiscard]] std::string debug_text(const Commands& value, bool pretty = false);
/// The text of a `vorn live` record, as for the top-level ones.
[[nodiscard]] std::string debug_text(const LiveCommands& value, bool pretty = false);

}  // namespace vorn
