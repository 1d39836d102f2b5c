#pragma once
// What the grammar description says of an argument's values beyond its kind:
// its range and its possible values, each only when declared.
// Internal to the engine.

#include <string>

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/arg.hpp"

namespace cli::detail {

// The grammar description's "range" and "choices" members, each only when declared.
void write_value_rules(JsonWriter& out, const Arg& arg);

}  // namespace cli::detail
