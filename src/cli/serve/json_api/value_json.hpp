#pragma once
// What the JSON modes say of an argument's values beyond its kind: its range,
// its possible values, the schema of the kinds and rules that vorn's grammar
// never uses (so that what a grammar does not declare writes nothing).
// Internal to the engine.

#include <string>

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/arg.hpp"

namespace cli::detail {

// The grammar description's "range" and "choices" members, each only when declared.
void write_value_rules(JsonWriter& out, const Arg& arg);

// A parameter's "type" and its constraints ("minimum", "maximum", "enum"),
// for the kinds I32, I64, F64 and Custom and for any argument with a range or
// choices; false, having written nothing, for the others. `nullable`: the
// type admits null too, "not given" (an optional parameter, not a list's item).
bool write_value_schema(JsonWriter& out, const Arg& arg, bool nullable);

// The parameter's "default" as a JSON number for the kinds I32, I64 and F64;
// false, having written nothing, for the others.
bool write_number_default(JsonWriter& out, const Arg& arg);

}  // namespace cli::detail
