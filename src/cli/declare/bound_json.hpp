#pragma once
/// @file
/// One end of a number range as a JSON number: the one writer of a bound, for
/// the grammar description, the tool schemas and the records' JSON Schema.

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/value_rules.hpp"

namespace cli {

/// Writes `bound` as a JSON number: a floating one in its shortest form, a
/// whole one exactly (-2^63 included).
void write_bound(JsonWriter& out, const Bound& bound);

}  // namespace cli
