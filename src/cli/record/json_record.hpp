#pragma once
/// @file
/// A root record as one JSON document, for programs that read what a tool
/// parsed.
///
/// The root is an object with one member per field, by id, in declaration
/// order. A group (the choice of subcommand) is an object with one member,
/// named by the chosen record's name (`info.variant`), whose value holds every
/// field of that record in the same way: `{"command":{"Send":{"to":"bob"}}}`.
/// Each field's form is its FieldKind's (field_kind.hpp): numbers are JSON
/// numbers, flags booleans, an absent optional value null, a list an array;
/// texts and paths are strings under the lossless bytes rule of
/// cli/base/json/json_writer.hpp (`<id>_hex` beside a field whose bytes are not
/// valid UTF-8). An empty optional group is null. record_schema() describes it.
/// The walk is json_record.cpp's, over the tables of field_table.hpp.

#include <string>

#include "cli/base/json/json_writer.hpp"
#include "cli/record/field_table.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

/// The fields of a root record as the members of one object.
template <Root R>
void write_root(JsonWriter& out, const R& root) {
  const auto members = member_addresses<R>(root);
  out.begin_object();
  detail::write_fields(out, field_slots<R>, members);
  out.end_object();
}

/// `root` as one JSON document, without a line feed at the end.
template <Root R>
[[nodiscard]] std::string record_json(const R& root) {
  JsonWriter out;
  write_root(out, root);
  return out.take();
}

}  // namespace cli::record
