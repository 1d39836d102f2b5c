#pragma once
// A JSON Schema validator for the keywords the record schema
// (schemas/record.schema.json) uses: $ref into the document's $defs, oneOf,
// anyOf, type, properties, required, additionalProperties, items, minimum, maximum
// and pattern (only the pattern the engine writes, no NUL and no lone
// surrogate, which a text read from JSON can only hold as an escape), numbers
// compared by value; description, title, $id and $schema say nothing. Any
// other keyword is reported, so that a schema that grows one is not passed by
// a validator that ignores it.

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/base/json/json_reader.hpp"

namespace schema_check {

/// The parts one after another, for messages built inside loops.
[[nodiscard]] std::string joined(std::initializer_list<std::string_view> parts);
/// A JSON number's literal as the nearest long double.
[[nodiscard]] long double number_of(const std::string& literal);
/// Whether `value` is of the JSON Schema type `type` ("integer": a number with no fraction).
[[nodiscard]] bool type_matches(std::string_view type, const cli::JsonValue& value);

// Why `value` does not match `schema` (whose $defs the $refs name), or an empty text.
[[nodiscard]] std::string mismatch(const cli::JsonValue& document, const cli::JsonValue& schema,
                                   const cli::JsonValue& value, const std::string& where = "$");

}  // namespace schema_check
