#pragma once
/// @file
/// The JSON Schema (draft 2020-12) of the JSON record (json_record.hpp) of a
/// root record, derived from the same declarations.
///
/// Every record is a definition under `$defs`, keyed by its path of
/// subcommand names ("live.start"); every group is a `oneOf` of its records,
/// keyed "<path>.commands" ("commands" at the root). Each field's schema is
/// its FieldKind's, with the field's help as its description: a number's
/// range as `minimum` / `maximum`, possible values as `enum`, a list as an
/// array of its values' schema. The walk is schema.cpp's, over the tables of
/// field_table.hpp.

#include <span>
#include <string>
#include <string_view>

#include "cli/record/field_table.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

/// What a schema says of itself.
struct SchemaText {
  std::string_view id;           ///< `$id`: the schema's address
  std::string_view title;        ///< `title`
  std::string_view description;  ///< `description`: what prints the documents it describes
};

namespace detail {
/// The schema of a root record with fields `fields` and group `group` (null for none), as one line of JSON.
[[nodiscard]] std::string root_schema(const SchemaText& text, std::span<const FieldSlot> fields,
                                      const GroupNode* group);
}  // namespace detail

/// The schema of the JSON record of root record R, as one line of JSON.
template <Root R>
[[nodiscard]] std::string record_schema(const SchemaText& text) {
  if constexpr (has_group_v<R>) {
    return detail::root_schema(text, field_slots<R>, &group_node<group_of_t<R>>);
  } else {
    return detail::root_schema(text, field_slots<R>, nullptr);
  }
}

}  // namespace cli::record
