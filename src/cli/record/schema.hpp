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
/// array of its values' schema.

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "cli/json/json_writer.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

/// What a schema says of itself.
struct SchemaText {
  std::string_view id;           ///< `$id`: the schema's address
  std::string_view title;        ///< `title`
  std::string_view description;  ///< `description`: what prints the documents it describes
};

namespace detail {
inline std::string joined_path(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
}
inline std::string group_key(std::string_view prefix) { return joined_path(prefix, "commands"); }

template <Group G>
void group_defs(JsonWriter& out, std::string_view prefix);

// The properties of one field: its value and, for bytes, its _hex sibling.
// `path` is the record's, under which its group is defined.
template <class R, class T>
void field_properties(JsonWriter& out, const Field<R, T>& field, std::string_view path) {
  out.key(field.id).begin_object();
  if (!field.help.empty()) out.key("description").string(field.help);
  if constexpr (GroupField<T>) {
    // An optional group is empty only before the parse entry refuses it.
    out.key("$ref").string("#/$defs/" + group_key(path));
    out.end_object();
  } else {
    FieldKind<T>::schema(out, to_arg(field));
    out.end_object();
    if constexpr (ValueForm<typename FieldKind<T>::Value>::bytes) {
      out.key(std::string(field.id) + "_hex").begin_object();
      out.key("description").string("Every byte of the value in lowercase hex, present when it is not valid UTF-8");
      FieldKind<T>::hex_schema(out);
      out.end_object();
    }
  }
}

// `"required"`: every field of R.
template <class R>
void required_fields(JsonWriter& out) {
  out.key("required").begin_array();
  std::apply([&](const auto&... field) { (out.string(field.id), ...); }, fields_of<R>);
  out.end_array();
}

// `"properties"`: the schema of every field of R.
template <class R>
void field_properties_object(JsonWriter& out, std::string_view path) {
  out.key("properties").begin_object();
  std::apply([&](const auto&... field) { (field_properties(out, field, path), ...); }, fields_of<R>);
  out.end_object();
}

// {"Variant": {fields}}, under $defs by its path; then the definitions of its group.
template <Described R>
void record_defs(JsonWriter& out, std::string_view prefix) {
  const std::string path = joined_path(prefix, R::info.name);
  out.key(path).begin_object();
  out.key("description").string(R::info.about);
  out.key("type").string("object");
  out.key("required").begin_array().string(R::info.variant).end_array();
  out.key("additionalProperties").boolean(false);
  out.key("properties").begin_object().key(R::info.variant).begin_object();
  out.key("type").string("object").key("additionalProperties").boolean(false);
  required_fields<R>(out);
  field_properties_object<R>(out, path);
  out.end_object().end_object().end_object();
  if constexpr (has_group_v<R>) group_defs<group_of_t<R>>(out, path);
}

template <Group G>
void group_defs(JsonWriter& out, std::string_view prefix) {
  using Variant = group_variant_t<G>;
  out.key(group_key(prefix)).begin_object().key("oneOf").begin_array();
  visit_records<Variant>([&]<class R>(std::type_identity<R> /*record*/) {
    out.begin_object().key("$ref").string("#/$defs/" + joined_path(prefix, R::info.name)).end_object();
  });
  out.end_array().end_object();
  visit_records<Variant>([&]<class R>(std::type_identity<R> /*record*/) { record_defs<R>(out, prefix); });
}
}  // namespace detail

/// The schema of the JSON record of root record R, as one line of JSON.
template <Root R>
[[nodiscard]] std::string record_schema(const SchemaText& text) {
  JsonWriter out;
  out.begin_object();
  out.key("$schema").string("https://json-schema.org/draft/2020-12/schema");
  out.key("$id").string(text.id);
  out.key("title").string(text.title);
  out.key("description").string(text.description);
  out.key("type").string("object");
  detail::required_fields<R>(out);
  out.key("additionalProperties").boolean(false);
  detail::field_properties_object<R>(out, "");
  out.key("$defs").begin_object();
  if constexpr (has_group_v<R>) detail::group_defs<group_of_t<R>>(out, "");
  out.end_object();
  out.end_object();
  return out.take();
}

}  // namespace cli::record
