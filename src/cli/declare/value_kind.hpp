#pragma once
/// @file
/// The kinds of value an argument can hold, and the C++ type of each.
///
/// Adding a kind: an enumerator and its name here, the alternative of its
/// type in Value at the same index, and its check in parse_value()
/// (parse_value.cpp). Layers above that print or generate values find the new
/// type through Value: they check at compile time that they cover every
/// alternative.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "cli/declare/custom_value.hpp"

namespace cli {

/// What an argument's values are.
enum class ValueKind : std::uint8_t {
  Text,  ///< one word, valid UTF-8
  Path,  ///< one word, bytes kept as given
  U64,   ///< strict decimal, 0 to 2^64-1
  U32,   ///< strict decimal, 0 to 2^32-1
  Flag,  ///< no value: true when given, false when not
  I32,   ///< strict decimal with an optional sign, -2^31 to 2^31-1
  I64,   ///< strict decimal with an optional sign, -2^63 to 2^63-1
  F64,   ///< a finite floating-point number in decimal ("2.5", "-1e3")
  /// A tool's own type, made by the argument's parse function (Arg::with_parser).
  Custom,
};

/// Alternative i of Value is the type of ValueKind i.
using Value = std::variant<std::string, std::filesystem::path, std::uint64_t, std::uint32_t, bool, std::int32_t,
                           std::int64_t, double, CustomValue>;

/// How messages name each kind, in the enumerators' order.
inline constexpr std::array<std::string_view, std::variant_size_v<Value>> value_kind_names = {
    "text", "path", "u64", "u32", "flag", "i32", "i64", "f64", "custom"};

namespace detail {
template <class T, class Variant>
struct index_in;
template <class T, class... Types>
struct index_in<T, std::variant<Types...>> {
  static constexpr std::array<bool, sizeof...(Types)> matches{std::is_same_v<T, Types>...};
  static constexpr std::size_t count = (std::size_t{std::is_same_v<T, Types>} + ...);
  static constexpr std::size_t value = [] {
    std::size_t i = 0;
    while (i < matches.size() && !matches[i]) ++i;
    return i;
  }();
};
}  // namespace detail

/// Whether T is the type of one of the kinds.
template <class T>
inline constexpr bool is_value_type_v = detail::index_in<T, Value>::count == 1;

/// The kind whose values have C++ type T.
template <class T>
requires is_value_type_v<T>
constexpr ValueKind kind_of() { return static_cast<ValueKind>(detail::index_in<T, Value>::value); }

/// Whether the kind's values are numbers: U64, U32, I32, I64, F64.
constexpr bool is_number_kind(ValueKind kind) {
  return kind == ValueKind::U64 || kind == ValueKind::U32 || kind == ValueKind::I32 || kind == ValueKind::I64 ||
         kind == ValueKind::F64;
}

/// Whether the kind's values may be negative: I32, I64, F64.
constexpr bool is_signed_kind(ValueKind kind) {
  return kind == ValueKind::I32 || kind == ValueKind::I64 || kind == ValueKind::F64;
}

/// The kind's name as messages show it, e.g. "u64"; "?" for a value past the last kind.
constexpr std::string_view to_string(ValueKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < value_kind_names.size() ? value_kind_names[index] : "?";
}

}  // namespace cli
