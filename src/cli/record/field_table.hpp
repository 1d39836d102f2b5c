#pragma once
/// @file
/// The tables the records layer's conversion, JSON record and JSON Schema
/// walk, worked out at compile time from the records' declarations.
///
/// What is done with a field depends on its type alone, so each field type
/// has one FieldOps row (its member type-erased), shared by every field of
/// that type in every record. A record is a row of FieldSlot (its fields'
/// ids, help, arguments and FieldOps), a group a row of RecordNode (one per
/// record, with its subcommand's names and its own group). The walkers
/// (conversion.cpp, json_record.cpp, schema.cpp) are plain
/// functions over these rows; what remains per record is a line that lists
/// the addresses of its members, and per group the choice of its variant.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/record/declaration.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

/// The outcome of one conversion step.
using Status = Result<void, Error>;

/// What is done with a field of one type; `member` is the field's member.
struct FieldOps {
  /// Moves the field's value out of the matches; a failure when a required one is missing.
  Status (*fill)(void* member, Matches& matches, std::string_view id);
  /// Writes the member `id` of the JSON record.
  void (*write)(JsonWriter& out, std::string_view id, const void* member);
  /// Writes the member's schema; null for a group, whose schema is a reference.
  void (*schema)(JsonWriter& out, const Arg& arg);
  /// Writes the schema of the `<id>_hex` sibling; null when the value never holds bytes.
  void (*hex_schema)(JsonWriter& out);
  /// Whether the JSON record has a `<id>_source` sibling (a Sourced member).
  bool sourced = false;
};

/// One field of a record.
struct FieldSlot {
  std::string_view id;    ///< the argument's id, the member's name
  std::string_view help;  ///< the field's help text
  const Arg* arg;         ///< its argument (in args_of); null for the group field
  const FieldOps* ops;    ///< what is done with its type
};

struct GroupNode;

/// One record of a group: its subcommand.
struct RecordNode {
  std::string_view name;                          ///< the word that selects it (its info's, read on every parse)
  const SubcommandInfo* info;                     ///< its names and about
  std::span<const FieldSlot> fields;              ///< its fields, in order
  const GroupNode* group;                         ///< its own group; null when it has none
  Status (*fill)(void* group, Matches& matches);  ///< makes it the group's value, filled from its matches
};

/// A group: the records it chooses from, in the variant's order.
struct GroupNode {
  std::span<const RecordNode> records;  ///< one per record of the variant
};

namespace detail {
// The failures are made out of line: their error values would otherwise take
// room in the frame of every conversion step.
/// A required field `id` without a value.
[[nodiscard]] Status missing_field(std::string_view id);
/// A group with no subcommand chosen.
[[nodiscard]] Status missing_subcommand();
/// A subcommand chosen that is none of the group's records.
[[nodiscard]] Status unknown_subcommand(std::string_view name);

/// @name The walkers, out of line
/// @{

/// Fills the fields of a record whose members are at `members`; stops at the first that fails.
[[nodiscard]] Status fill_fields(std::span<const FieldSlot> fields, std::span<void* const> members, Matches& matches);
/// Fills `group` with the record chosen under the matches' subcommand.
[[nodiscard]] Status fill_group(const GroupNode& node, void* group, Matches& matches);
/// As fill_group, for an optional group left empty unless one of its records was chosen;
/// `emplace` gives the group's address once made.
[[nodiscard]] Status fill_optional_group(const GroupNode& node, void* (*emplace)(void* member), void* member,
                                         Matches& matches);
/// Writes the members of a record, by field.
void write_fields(JsonWriter& out, std::span<const FieldSlot> fields, std::span<const void* const> members);
/// `{"variant": {fields}}`.
void write_record_object(JsonWriter& out, std::string_view variant, std::span<const FieldSlot> fields,
                         std::span<const void* const> members);
/// @}

}  // namespace detail

/// The member pointer of field I of record R, as a constant.
template <class R, std::size_t I>
inline constexpr auto member_v = std::get<I>(fields_of<R>).member;

/// The addresses of a record's members, in field order: what a walk over
/// the record's table (field_slots, or a tool's own) reads the members by.
template <class R, class Self>
auto member_addresses(Self& record) {
  using Address = std::conditional_t<std::is_const_v<Self>, const void*, void*>;
  return [&]<std::size_t... I>(std::index_sequence<I...> /*indices*/) {
    return std::array<Address, sizeof...(I)>{static_cast<Address>(&(record.*member_v<R, I>))...};
  }
  (std::make_index_sequence<field_count<R>>{});
}

/// The operations row of field type T, as `value`.
template <class T>
struct field_ops_of;

/// The row of field type T.
template <class T>
inline constexpr FieldOps field_ops = field_ops_of<T>::value;

/// A record's fields, in order.
template <class R>
inline constexpr auto field_slots = []<std::size_t... I>(std::index_sequence<I...> /*indices*/) {
  return std::array<FieldSlot, sizeof...(I)>{[]<std::size_t N>(std::integral_constant<std::size_t, N>) {
    constexpr auto& field = std::get<N>(fields_of<R>);
    using T = field_type_t<R, N>;
    const Arg* arg = nullptr;
    if constexpr (!GroupField<T>) arg = &args_of<R>[N];
    return FieldSlot{field.id, field.help, arg, &field_ops<T>};
  }(std::integral_constant<std::size_t, I>{})...};
}
(std::make_index_sequence<field_count<R>>{});

/// Fills `record` in place; stops at the first field that fails.
template <class R>
Status fill_record(R& record, Matches& matches) {
  const auto members = member_addresses<R>(record);
  return detail::fill_fields(field_slots<R>, members, matches);
}

/// `{"Variant": {fields}}` of one record.
template <Described R>
void write_record(JsonWriter& out, const R& record) {
  const auto members = member_addresses<R>(record);
  detail::write_record_object(out, R::info.variant, field_slots<R>, members);
}

namespace detail {
template <class R, Group G>
Status fill_chosen(void* group, Matches& matches) {
  return fill_record(variant_of(*static_cast<G*>(group)).template emplace<R>(), matches);
}
}  // namespace detail

/// The records of group G, and the group of them.
template <Group G>
struct GroupTable {
  /// One node per record of the variant, in order.
  static constexpr auto records = []<class... Records>(std::type_identity<std::variant<Records...>>) {
    return std::array<RecordNode, sizeof...(Records)>{[]<class R>(std::type_identity<R>) {
      const GroupNode* group = nullptr;
      if constexpr (has_group_v<R>) group = &GroupTable<group_of_t<R>>::node;
      return RecordNode{R::info.name, &R::info, field_slots<R>, group, &detail::fill_chosen<R, G>};
    }(std::type_identity<Records>{})...};
  }(std::type_identity<group_variant_t<G>>{});
  /// The group.
  static constexpr GroupNode node{records};
};

/// A group's node.
template <Group G>
inline constexpr const GroupNode& group_node = GroupTable<G>::node;

/// One value, an optional value or a list: by its FieldKind.
template <class T>
struct field_ops_of {
  using Kind = FieldKind<T>;  ///< the type's row of the type table
  /// The value out of the matches; a missing-argument failure when a required one has none.
  static Status fill(void* member, Matches& matches, std::string_view id) {
    if (!Kind::fill(*static_cast<T*>(member), matches, id)) return detail::missing_field(id);
    return {};
  }
  /// The member `id` of the JSON record.
  static void write(JsonWriter& out, std::string_view id, const void* member) {
    Kind::write(out, id, *static_cast<const T*>(member));
  }
  /// The row.
  static constexpr FieldOps value{&fill, &write, &Kind::schema,
                                  ValueForm<typename Kind::Value>::bytes ? &Kind::hex_schema : nullptr,
                                  detail::is_sourced_v<T>};
};

/// A group: the record chosen, as `{"Variant": {fields}}`.
template <Group G>
struct field_ops_of<G> {
  /// The record chosen under the matches' subcommand.
  static Status fill(void* member, Matches& matches, std::string_view /*id*/) {
    return detail::fill_group(group_node<G>, member, matches);
  }
  /// The member `id`: `{"Variant": {fields}}` of the record held.
  static void write(JsonWriter& out, std::string_view id, const void* member) {
    out.key(id);
    std::visit([&](const auto& record) { write_record(out, record); }, variant_of(*static_cast<const G*>(member)));
  }
  static constexpr FieldOps value{&fill, &write, nullptr, nullptr};  ///< the row: a group's schema is a reference
};

/// An optional group: empty unless one of its records was chosen, null when empty.
template <Group G>
struct field_ops_of<std::optional<G>> {
  /// Makes the group, returning its address.
  static void* emplace(void* member) { return &static_cast<std::optional<G>*>(member)->emplace(); }
  /// The record chosen, if one of the group's was.
  static Status fill(void* member, Matches& matches, std::string_view /*id*/) {
    return detail::fill_optional_group(group_node<G>, &emplace, member, matches);
  }
  /// The member `id`: the record held, or null.
  static void write(JsonWriter& out, std::string_view id, const void* member) {
    const auto& group = *static_cast<const std::optional<G>*>(member);
    if (group) {
      field_ops_of<G>::write(out, id, &*group);
    } else {
      out.key(id).null();
    }
  }
  static constexpr FieldOps value{&fill, &write, nullptr, nullptr};  ///< the row
};

}  // namespace cli::record
