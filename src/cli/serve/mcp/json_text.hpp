#pragma once
/// @file
/// A value read by read_json() written back as JSON text, for passing on a
/// part of a document (a schema, an identifier) as it was read.

#include <string>

#include "cli/base/json/json_reader.hpp"
#include "cli/base/json/json_writer.hpp"

namespace cli {

/// Writes `value` as the next value of `out`: members in document order, a
/// number as its literal, strings escaped as JsonWriter escapes them, but a
/// lone surrogate that read_json() kept written as its escape (`\ud800`).
void write_json_value(JsonWriter& out, const JsonValue& value);

/// `value` as one JSON document, without a line feed at the end.
[[nodiscard]] std::string json_text(const JsonValue& value);

}  // namespace cli
