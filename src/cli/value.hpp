#pragma once
// The kinds of value an argument can hold, and the C++ type of each.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace cli {

enum class ValueKind : std::uint8_t {
  Text,  // one word, valid UTF-8
  Path,  // one word, bytes kept as given
  U64,   // strict decimal, 0 to 2^64-1
  U32,   // strict decimal, 0 to 2^32-1
  Flag,  // no value: true when given, false when not
};

// Alternative i of Value is the type of ValueKind i.
using Value = std::variant<std::string, std::filesystem::path, std::uint64_t, std::uint32_t, bool>;

template <class T>
inline constexpr bool is_value_type_v =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::filesystem::path> || std::is_same_v<T, std::uint64_t> ||
    std::is_same_v<T, std::uint32_t> || std::is_same_v<T, bool>;

// The kind whose values have C++ type T.
template <class T>
requires is_value_type_v<T>
constexpr ValueKind kind_of() {
  if constexpr (std::is_same_v<T, std::string>)
    return ValueKind::Text;
  else if constexpr (std::is_same_v<T, std::filesystem::path>)
    return ValueKind::Path;
  else if constexpr (std::is_same_v<T, std::uint64_t>)
    return ValueKind::U64;
  else if constexpr (std::is_same_v<T, std::uint32_t>)
    return ValueKind::U32;
  else
    return ValueKind::Flag;
}

std::string_view to_string(ValueKind kind);

}  // namespace cli
