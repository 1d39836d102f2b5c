#pragma once
/// @file
/// The table from a field's C++ type to its argument and its JSON forms.
///
/// Two small traits, one specialization per row:
///  - ValueForm<V>, per value type: how one value is written into the JSON
///    record and what its schema says of it (with the argument's range and
///    possible values). Every kind of the engine has a row here; a tool's own
///    type has the row its author writes, with the type's parse function.
///  - FieldKind<T>, per field type: the engine value type it holds, whether the
///    argument may be left out, whether it holds a list, what the type decides
///    of its argument, how the conversion fills the member from the matches,
///    and how the JSON record and the schema show it (by way of ValueForm).
///
/// Adding a value kind (a signed integer, say): add it to the engine
/// (cli/declare/value_kind.hpp), then one ValueForm specialization here; the
/// static_assert below fails until there is one. A plain, an optional and a
/// list field of it then work everywhere.
/// A tool's own type T (an address, a duration) is one ValueForm<T>
/// specialization in the tool, with the members below and
/// `static cli::Result<T, std::string> parse(std::string_view word)`, whose
/// error is the reason a word is refused ("expected an IPv4 address such as
/// 10.0.0.1"); a plain or optional field of T is then read by that function
/// (kind Custom) and converted with no string id typed by the tool.
/// Adding a field type that stands for another action: one FieldKind row with
/// the same members (its `declare` sets what the action needs on the cli::Arg),
/// plus a Field builder if the action is chosen by declaration rather than by
/// type (counter, with_negation). The grammar, the conversion, the JSON record and
/// the schema read only these members, so nothing else changes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/platform/path_text.hpp"
#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/declare/bound_json.hpp"
#include "cli/declare/custom_value.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/declare/value_rules.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/record/sourced.hpp"

namespace cli::record {

/// The pattern of a `<id>_hex` sibling: every byte of a value in lowercase hex.
inline constexpr std::string_view hex_pattern = "^([0-9a-f]{2})+$";

/// `"type": type`, or `"anyOf": [{"type": type}, {"type": "null"}]` for a
/// value that may be absent (null in the record): the start of every value's
/// schema, for a tool's own ValueForm rows too. One type per schema, as the
/// function-calling dialects that read an MCP tool's output schema want it; the
/// members that follow (a pattern, a range) hold for the value, not for null.
inline void schema_type(JsonWriter& out, std::string_view type, bool nullable) {
  if (nullable) {
    out.key("anyOf").begin_array();
    out.begin_object().key("type").string(type).end_object();
    out.begin_object().key("type").string("null").end_object();
    out.end_array();
  } else {
    out.key("type").string(type);
  }
}

namespace detail {
/// `"enum"`: the possible values of a number argument as JSON numbers, and
/// null when the value may be absent; nothing when it declares none.
void number_choices(JsonWriter& out, bool nullable, const Arg& arg);
/// The schema of a whole number of type T: the argument's range within the
/// type's own limits, and its possible values.
template <class T>
void whole_schema(JsonWriter& out, bool nullable, const Arg& arg) {
  const NumberRange reach = whole_reach(arg.range, limits_of<T>());
  schema_type(out, "integer", nullable);
  write_bound(out.key("minimum"), reach.min);
  write_bound(out.key("maximum"), reach.max);
  number_choices(out, nullable, arg);
}
}  // namespace detail

/// How one value of type V shows in the JSON record and its schema.
/// Members: `bytes` (the value may hold bytes that are not UTF-8, so the
/// record may carry a `<id>_hex` sibling), `write(out, id, value)` (the member
/// `id` of the record), `item(out, value)` (the value alone, as an item of a
/// list; not for bytes) and `schema(out, nullable, arg)` (the schema's type
/// members, with the range and possible values `arg` declares). A tool's own
/// type adds `parse` (see the file's comment).
template <class V>
struct ValueForm;

/// A text: a string.
template <>
struct ValueForm<std::string> {
  static constexpr bool bytes = true;  ///< a `<id>_hex` sibling when not UTF-8
  /// The member `id`: the text as a string.
  static void write(JsonWriter& out, std::string_view id, const std::string& value) { out.text_member(id, value); }
  /// A string, or null; one of the possible values when there are some.
  static void schema(JsonWriter& out, bool nullable, const Arg& arg) {
    schema_type(out, "string", nullable);
    if (arg.choices.empty()) return;
    out.key("enum").begin_array();
    for (const Choice& choice : arg.choices) out.string(choice.value);
    if (nullable) out.null();
    out.end_array();
  }
};
/// A path: a string of its bytes.
template <>
struct ValueForm<std::filesystem::path> {
  static constexpr bool bytes = true;  ///< a `<id>_hex` sibling when not UTF-8
  /// The member `id`: the path's bytes as a string.
  static void write(JsonWriter& out, std::string_view id, const std::filesystem::path& value) {
    out.text_member(id, path_text(value));
  }
  /// A string, or null.
  static void schema(JsonWriter& out, bool nullable, const Arg& /*arg*/) { schema_type(out, "string", nullable); }
};
/// An unsigned 64-bit number (also a counted flag's count).
template <>
struct ValueForm<std::uint64_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::uint64_t value) { out.key(id).number(value); }
  /// A JSON number.
  static void item(JsonWriter& out, std::uint64_t value) { out.number(value); }
  /// An integer in the argument's range (0 to 2^64-1 unless narrowed), one of its possible values if any, or null.
  static void schema(JsonWriter& out, bool nullable, const Arg& arg) {
    detail::whole_schema<std::uint64_t>(out, nullable, arg);
  }
};
/// An unsigned 32-bit number.
template <>
struct ValueForm<std::uint32_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::uint32_t value) { out.key(id).number(value); }
  /// A JSON number.
  static void item(JsonWriter& out, std::uint32_t value) { out.number(value); }
  /// An integer in the argument's range (0 to 2^32-1 unless narrowed), one of its possible values if any, or null.
  static void schema(JsonWriter& out, bool nullable, const Arg& arg) {
    detail::whole_schema<std::uint32_t>(out, nullable, arg);
  }
};
/// A signed 32-bit number.
template <>
struct ValueForm<std::int32_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::int32_t value) { out.key(id).signed_number(value); }
  /// A JSON number.
  static void item(JsonWriter& out, std::int32_t value) { out.signed_number(value); }
  /// An integer in the argument's range (-2^31 to 2^31-1 unless narrowed), one of its possible values if any, or
  /// null.
  static void schema(JsonWriter& out, bool nullable, const Arg& arg) {
    detail::whole_schema<std::int32_t>(out, nullable, arg);
  }
};
/// A signed 64-bit number.
template <>
struct ValueForm<std::int64_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::int64_t value) { out.key(id).signed_number(value); }
  /// A JSON number.
  static void item(JsonWriter& out, std::int64_t value) { out.signed_number(value); }
  /// An integer in the argument's range (-2^63 to 2^63-1 unless narrowed), one of its possible values if any, or
  /// null.
  static void schema(JsonWriter& out, bool nullable, const Arg& arg) {
    detail::whole_schema<std::int64_t>(out, nullable, arg);
  }
};
/// A finite floating-point number.
template <>
struct ValueForm<double> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number in its shortest form that reads back the same.
  static void write(JsonWriter& out, std::string_view id, double value) { out.key(id).real_number(value); }
  /// A JSON number.
  static void item(JsonWriter& out, double value) { out.real_number(value); }
  /// A number, within the argument's range where it declares one, one of its possible values if any, or null.
  static void schema(JsonWriter& out, bool nullable, const Arg& arg) {
    schema_type(out, "number", nullable);
    if (arg.range.min.present) write_bound(out.key("minimum"), arg.range.min);
    if (arg.range.max.present) write_bound(out.key("maximum"), arg.range.max);
    detail::number_choices(out, nullable, arg);
  }
};
/// A flag.
template <>
struct ValueForm<bool> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: true or false.
  static void write(JsonWriter& out, std::string_view id, bool value) { out.key(id).boolean(value); }
  /// A boolean, or null.
  static void schema(JsonWriter& out, bool nullable, const Arg& /*arg*/) { schema_type(out, "boolean", nullable); }
};

/// A tool's own value type: not one of the engine's, with a ValueForm row that
/// gives its parse function.
template <class T>
concept CustomType = !is_value_type_v<T> && requires(std::string_view word) {
  { ValueForm<T>::parse(word) } -> std::same_as<Result<T, std::string>>;
};

/// A type a field holds one of: an engine kind's (but the type-erased
/// CustomValue, which no record holds) or a tool's own.
template <class T>
concept OneValue = (is_value_type_v<T> && !std::is_same_v<T, CustomValue>) || CustomType<T>;

namespace detail {
template <class V>
concept HasValueForm = requires {
  ValueForm<V>::bytes;
};
// Every kind but Custom, whose values are each tool's own type (their rows are the tools').
template <class... Kinds>
constexpr bool all_have_value_form(std::type_identity<std::variant<Kinds...>> /*kinds*/) {
  return ((HasValueForm<Kinds> || std::is_same_v<Kinds, CustomValue>)&&...);
}

/// Declares the kind of a value of type T: the engine's kind, or a tool's type
/// read by its ValueForm's parse function.
template <OneValue T>
constexpr void declare_value(Arg& arg) {
  if constexpr (CustomType<T>) {
    arg.with_parser<&ValueForm<T>::parse>();
    // The tool schemas show the value as the record schema does.
    if constexpr (requires(JsonWriter & out, const Arg& declared) { ValueForm<T>::schema(out, false, declared); }) {
      arg.value_schema = &ValueForm<T>::schema;
    }
  } else {
    arg.with_kind(kind_of<T>());
  }
}

/// One hex string.
inline void one_hex_schema(JsonWriter& out) { out.key("type").string("string").key("pattern").string(hex_pattern); }
}  // namespace detail
static_assert(detail::all_have_value_form(std::type_identity<Value>{}), "a value kind without a ValueForm row");

/// What a field's C++ type says about its argument. Members: `Value` (the
/// type of its values), `optional` (the argument may be left out), `list` (it
/// holds every value given: a positional list, or an option given several
/// times), `declare(arg)` (sets what the type decides of its argument, whose
/// names and declared rules are already set: the kind, and for a list how it
/// collects), `fill(member, matches, id)` (moves the value out of the
/// matches; false when a required one is missing), `write(out, id, member)`
/// (its JSON record member) and `schema(out, arg)` / `hex_schema(out)` (the
/// schema of the member and of its `<id>_hex` sibling, written only when
/// `ValueForm<Value>::bytes`).
template <class T>
struct FieldKind;

/// One value: required unless it is a flag or has a default.
template <OneValue T>
struct FieldKind<T> {
  using Value = T;                         ///< the value type
  static constexpr bool optional = false;  ///< required unless a flag or defaulted
  static constexpr bool list = false;      ///< one value
  /// One value of the kind.
  static constexpr void declare(Arg& arg) { detail::declare_value<T>(arg); }
  /// The value, if the matches hold one.
  static bool fill(T& member, Matches& matches, std::string_view id) {
    std::optional<T> value = matches.template take_one<T>(id);
    if (!value) return false;
    member = std::move(*value);
    return true;
  }
  /// The value.
  static void write(JsonWriter& out, std::string_view id, const T& member) { ValueForm<T>::write(out, id, member); }
  /// The value's schema.
  static void schema(JsonWriter& out, const Arg& arg) { ValueForm<T>::schema(out, false, arg); }
  /// One hex string.
  static void hex_schema(JsonWriter& out) { detail::one_hex_schema(out); }
};

/// An optional value: the argument may be left out.
template <OneValue T>
struct FieldKind<std::optional<T>> {
  using Value = T;                        ///< the value type
  static constexpr bool optional = true;  ///< empty when not given
  static constexpr bool list = false;     ///< one value at most
  /// One value of the kind.
  static constexpr void declare(Arg& arg) { detail::declare_value<T>(arg); }
  /// The value, or none.
  static bool fill(std::optional<T>& member, Matches& matches, std::string_view id) {
    member = matches.template take_one<T>(id);
    return true;
  }
  /// The value, or null.
  static void write(JsonWriter& out, std::string_view id, const std::optional<T>& member) {
    if (member) {
      ValueForm<T>::write(out, id, *member);
    } else {
      out.key(id).null();
    }
  }
  /// The value's schema, or null.
  static void schema(JsonWriter& out, const Arg& arg) { ValueForm<T>::schema(out, true, arg); }
  /// One hex string.
  static void hex_schema(JsonWriter& out) { detail::one_hex_schema(out); }
};

namespace detail {
/// A type a list field holds: a text, a path, a number, or a tool's own type
/// whose ValueForm row writes an item alone (and holds no bytes that need a
/// `_hex` sibling).
template <class T>
concept ListValue = std::is_same_v<T, std::string> || std::is_same_v<T, std::filesystem::path> ||
                    (is_value_type_v<T> && !ValueForm<T>::bytes && !std::is_same_v<T, bool>) ||
                    (CustomType<T> && !ValueForm<T>::bytes &&
                     requires(JsonWriter & out, const T& value) { ValueForm<T>::item(out, value); });
/// Every path of a list as its bytes.
inline std::vector<std::string> texts_of_paths(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::string> texts;
  texts.reserve(paths.size());
  for (const std::filesystem::path& path : paths) texts.push_back(path_text(path));
  return texts;
}
}  // namespace detail

/// A list of texts, paths, numbers or a tool's own values: a positional one
/// takes the trailing words (every later word), or, declared with_list(),
/// leaves options to be read among its values; a named one is an option given
/// several times, its values collected in order (each split at the field's
/// delimiter, if it has one).
template <detail::ListValue T>
struct FieldKind<std::vector<T>> {
  using Value = T;                        ///< the type of each value
  static constexpr bool optional = true;  ///< empty when no value is given
  static constexpr bool list = true;      ///< every value given
  /// Values of the kind, collected as the argument's form says.
  static constexpr void declare(Arg& arg) {
    detail::declare_value<T>(arg);
    if (!arg.is_positional()) {
      arg.repeat = Repeat::Collect;
    } else if (!arg.list) {
      arg.trailing = true;
    }
  }
  /// The values, if any were given; the member is left as it is otherwise.
  static bool fill(std::vector<T>& member, Matches& matches, std::string_view id) {
    if (std::optional<std::vector<T>> values = matches.template take_all<T>(id)) member = std::move(*values);
    return true;
  }
  /// An array of the values; of texts and paths with a `<id>_hex` sibling when one is not valid UTF-8.
  static void write(JsonWriter& out, std::string_view id, const std::vector<T>& member) {
    if constexpr (std::is_same_v<T, std::string>) {
      out.text_list_member(id, member);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
      out.text_list_member(id, detail::texts_of_paths(member));
    } else {
      out.key(id).begin_array();
      for (const T& value : member) ValueForm<T>::item(out, value);
      out.end_array();
    }
  }
  /// An array of the values' schema.
  static void schema(JsonWriter& out, const Arg& arg) {
    out.key("type").string("array").key("items").begin_object();
    ValueForm<T>::schema(out, false, arg);
    out.end_object();
  }
  /// An array of hex strings, null for an item that is valid UTF-8.
  static void hex_schema(JsonWriter& out) {
    out.key("type").string("array").key("items").begin_object();
    schema_type(out, "string", true);
    out.key("pattern").string(hex_pattern);
    out.end_object();
  }
};

/// A member that also holds where its value came from: as a member of type
/// T, and in the JSON record a `<id>_source` sibling ("command line",
/// "environment", "default"; "none" for an optional left out).
template <class T>
requires requires { FieldKind<T>::list; }
struct FieldKind<Sourced<T>> {
  using Plain = FieldKind<T>;                        ///< the row of T
  using Value = typename Plain::Value;               ///< the value type
  static constexpr bool optional = Plain::optional;  ///< as T
  static constexpr bool list = Plain::list;          ///< as T
  static constexpr bool sourced = true;              ///< a `<id>_source` sibling in the JSON record
  /// As T.
  static constexpr void declare(Arg& arg) { Plain::declare(arg); }
  /// As T, and where the value came from.
  static bool fill(Sourced<T>& member, Matches& matches, std::string_view id) {
    member.source = matches.source(id);
    return Plain::fill(member.value, matches, id);
  }
  /// As T, then `"<id>_source": "environment"`.
  static void write(JsonWriter& out, std::string_view id, const Sourced<T>& member) {
    Plain::write(out, id, member.value);
    out.key(std::string(id) + "_source").string(to_string(member.source));
  }
  /// As T.
  static void schema(JsonWriter& out, const Arg& arg) { Plain::schema(out, arg); }
  /// As T.
  static void hex_schema(JsonWriter& out) { Plain::hex_schema(out); }
};

/// Whether a field of type T is a list.
template <class T>
inline constexpr bool is_list_v = requires {
  requires FieldKind<T>::list;
};

}  // namespace cli::record
