#pragma once
/// @file
/// The table from a field's C++ type to its argument and its JSON forms.
///
/// Two small traits, one specialization per row:
///  - ValueForm<V>, per value type of the engine (every alternative of
///    cli::Value): how one value is written into the JSON record and what its
///    schema says of it.
///  - FieldKind<T>, per field type: the engine value type it holds, whether the
///    argument may be left out, whether it collects the trailing words, how the
///    conversion fills the member from the matches, and how the JSON record and
///    the schema show it (by way of ValueForm).
///
/// Adding a value kind (a signed integer, say): add it to the engine
/// (cli/declare/value_kind.hpp), then one ValueForm specialization here; the
/// static_assert below fails until there is one. A plain, an optional and (if
/// its FieldKind row is widened) a list field of it then work everywhere.
/// Adding a field type that stands for another action (a counted flag into an
/// integer, a repeated option into std::vector<T>): one FieldKind row with the
/// same members (its `declare` sets what the action needs on the cli::Arg),
/// plus a Field builder if the action is chosen by declaration rather than by
/// type. The grammar, the conversion, the JSON record and the schema read only
/// these members, so nothing else changes.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/json/json_writer.hpp"
#include "cli/values/matches.hpp"

namespace cli::record {

/// The pattern of a `<id>_hex` sibling: every byte of a value in lowercase hex.
inline constexpr std::string_view hex_pattern = "^([0-9a-f]{2})+$";

namespace detail {
/// `"type": type`, or `"type": [type, "null"]` for a value that may be absent.
inline void schema_type(JsonWriter& out, std::string_view type, bool nullable) {
  out.key("type");
  if (nullable) {
    out.begin_array().string(type).string("null").end_array();
  } else {
    out.string(type);
  }
}
/// The schema of an unsigned integer of type T.
template <class T>
void unsigned_schema(JsonWriter& out, bool nullable) {
  schema_type(out, "integer", nullable);
  out.key("minimum").number(0).key("maximum").number(std::numeric_limits<T>::max());
}
/// The schema of a signed integer of type T.
template <class T>
void signed_schema(JsonWriter& out, bool nullable) {
  schema_type(out, "integer", nullable);
  out.key("minimum").signed_number(std::numeric_limits<T>::min());
  out.key("maximum").signed_number(std::numeric_limits<T>::max());
}
}  // namespace detail

/// How one value of engine type V shows in the JSON record and its schema.
/// Members: `bytes` (the value may hold bytes that are not UTF-8, so the
/// record may carry a `<id>_hex` sibling), `write(out, id, value)` (the member
/// `id` of the record) and `schema(out, nullable)` (the schema's type members).
template <class V>
struct ValueForm;

/// A text: a string.
template <>
struct ValueForm<std::string> {
  static constexpr bool bytes = true;  ///< a `<id>_hex` sibling when not UTF-8
  /// The member `id`: the text as a string.
  static void write(JsonWriter& out, std::string_view id, const std::string& value) { out.text_member(id, value); }
  /// A string, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::schema_type(out, "string", nullable); }
};
/// A path: a string of its bytes.
template <>
struct ValueForm<std::filesystem::path> {
  static constexpr bool bytes = true;  ///< a `<id>_hex` sibling when not UTF-8
  /// The member `id`: the path's bytes as a string.
  static void write(JsonWriter& out, std::string_view id, const std::filesystem::path& value) {
    out.text_member(id, value.native());
  }
  /// A string, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::schema_type(out, "string", nullable); }
};
/// An unsigned 64-bit number.
template <>
struct ValueForm<std::uint64_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::uint64_t value) { out.key(id).number(value); }
  /// An integer from 0 to 2^64-1, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::unsigned_schema<std::uint64_t>(out, nullable); }
};
/// An unsigned 32-bit number.
template <>
struct ValueForm<std::uint32_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::uint32_t value) { out.key(id).number(value); }
  /// An integer from 0 to 2^32-1, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::unsigned_schema<std::uint32_t>(out, nullable); }
};
/// A flag.
template <>
struct ValueForm<bool> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: true or false.
  static void write(JsonWriter& out, std::string_view id, bool value) { out.key(id).boolean(value); }
  /// A boolean, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::schema_type(out, "boolean", nullable); }
};

/// A signed 32-bit number.
template <>
struct ValueForm<std::int32_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::int32_t value) { out.key(id).signed_number(value); }
  /// An integer from -2^31 to 2^31-1, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::signed_schema<std::int32_t>(out, nullable); }
};
/// A signed 64-bit number.
template <>
struct ValueForm<std::int64_t> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, std::int64_t value) { out.key(id).signed_number(value); }
  /// An integer from -2^63 to 2^63-1, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::signed_schema<std::int64_t>(out, nullable); }
};
/// A finite floating-point number.
template <>
struct ValueForm<double> {
  static constexpr bool bytes = false;  ///< always valid UTF-8
  /// The member `id`: a JSON number.
  static void write(JsonWriter& out, std::string_view id, double value) { out.key(id).real_number(value); }
  /// A number, or null.
  static void schema(JsonWriter& out, bool nullable) { detail::schema_type(out, "number", nullable); }
};

namespace detail {
template <class V>
concept HasValueForm = requires {
  ValueForm<V>::bytes;
};
// A tool's own type has no form the layer could know: a field of one names
// its JSON form in a FieldKind row of its own.
template <class V>
inline constexpr bool needs_value_form = !std::is_same_v<V, CustomValue>;
template <class... Kinds>
constexpr bool all_have_value_form(std::type_identity<std::variant<Kinds...>> /*kinds*/) {
  return ((HasValueForm<Kinds> || !needs_value_form<Kinds>)&&...);
}
}  // namespace detail
static_assert(detail::all_have_value_form(std::type_identity<Value>{}), "a value kind without a ValueForm row");

/// What a field's C++ type says about its argument. Members: `Value` (the
/// engine type of its values), `optional` (the argument may be left out),
/// `list` (a trailing positional that collects every later word),
/// `declare(arg)` (sets what the type decides of its argument: the kind, and
/// for a list `trailing`; names, help and defaults come from the Field),
/// `fill(member, matches, id)` (moves the value out of the matches; false when
/// a required one is missing), `write(out, id, member)` (its JSON record
/// member) and `schema(out)` / `hex_schema(out)` (the schema of the member and
/// of its `<id>_hex` sibling, written only when `ValueForm<Value>::bytes`).
template <class T>
struct FieldKind;

/// One value of an engine kind: required unless it is a flag or has a default.
template <class T>
requires is_value_type_v<T>
struct FieldKind<T> {
  using Value = T;                         ///< the engine's value type
  static constexpr bool optional = false;  ///< required unless a flag or defaulted
  static constexpr bool list = false;      ///< one value
  /// One value of the kind.
  static constexpr void declare(Arg& arg) { arg.kind = kind_of<T>(); }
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
  static void schema(JsonWriter& out) { ValueForm<T>::schema(out, false); }
  /// One hex string.
  static void hex_schema(JsonWriter& out) { out.key("type").string("string").key("pattern").string(hex_pattern); }
};

/// An optional value: the argument may be left out.
template <class T>
requires is_value_type_v<T>
struct FieldKind<std::optional<T>> {
  using Value = T;                        ///< the engine's value type
  static constexpr bool optional = true;  ///< empty when not given
  static constexpr bool list = false;     ///< one value at most
  /// One value of the kind.
  static constexpr void declare(Arg& arg) { arg.kind = kind_of<T>(); }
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
  static void schema(JsonWriter& out) { ValueForm<T>::schema(out, true); }
  /// One hex string.
  static void hex_schema(JsonWriter& out) { out.key("type").string("string").key("pattern").string(hex_pattern); }
};

/// A list: a trailing positional that collects every later word.
template <>
struct FieldKind<std::vector<std::string>> {
  using Value = std::string;              ///< each word is a text
  static constexpr bool optional = true;  ///< empty when no word is given
  static constexpr bool list = true;      ///< every later word
  /// Texts, every later word.
  static constexpr void declare(Arg& arg) {
    arg.kind = ValueKind::Text;
    arg.trailing = true;
  }
  /// The words, if any were given; the member is left as it is otherwise.
  static bool fill(std::vector<std::string>& member, Matches& matches, std::string_view id) {
    if (std::optional<std::vector<std::string>> words = matches.take_all(id)) member = std::move(*words);
    return true;
  }
  /// An array of strings.
  static void write(JsonWriter& out, std::string_view id, const std::vector<std::string>& member) {
    out.text_list_member(id, member);
  }
  /// An array of strings.
  static void schema(JsonWriter& out) {
    out.key("type").string("array").key("items").begin_object().key("type").string("string").end_object();
  }
  /// An array of hex strings, null for an item that is valid UTF-8.
  static void hex_schema(JsonWriter& out) {
    out.key("type").string("array").key("items").begin_object();
    out.key("type").begin_array().string("string").string("null").end_array().key("pattern").string(hex_pattern);
    out.end_object();
  }
};

/// Whether a field of type T is a list (a trailing positional).
template <class T>
inline constexpr bool is_list_v = requires {
  requires FieldKind<T>::list;
};

}  // namespace cli::record
