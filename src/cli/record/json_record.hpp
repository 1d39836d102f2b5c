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
/// cli/json/json_writer.hpp (`<id>_hex` beside a field whose bytes are not
/// valid UTF-8). An empty optional group is null. record_schema() describes it.

#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "cli/json/json_writer.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

template <class T>
void write_member(JsonWriter& out, std::string_view id, const T& member);

/// `{"Variant": {fields}}` of one record.
template <Described R>
void write_record(JsonWriter& out, const R& record) {
  out.begin_object().key(R::info.variant).begin_object();
  std::apply([&](const auto&... field) { (write_member(out, field.id, record.*field.member), ...); }, fields_of<R>);
  out.end_object().end_object();
}

/// The member `id` of a field: a group as its chosen record, the rest by FieldKind.
template <class T>
void write_member(JsonWriter& out, std::string_view id, const T& member) {
  if constexpr (Group<T>) {
    out.key(id);
    std::visit([&](const auto& record) { write_record(out, record); }, variant_of(member));
  } else if constexpr (GroupField<T>) {
    if (member) {
      write_member(out, id, *member);
    } else {
      out.key(id).null();
    }
  } else {
    FieldKind<T>::write(out, id, member);
  }
}

/// The fields of a root record as the members of one object.
template <Root R>
void write_root(JsonWriter& out, const R& root) {
  out.begin_object();
  std::apply([&](const auto&... field) { (write_member(out, field.id, root.*field.member), ...); }, fields_of<R>);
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
