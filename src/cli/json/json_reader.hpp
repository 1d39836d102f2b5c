#pragma once
/// @file
/// A small reader of JSON text (RFC 8259) into a tree of values, for the few
/// documents a command line takes in (a tool call). It accepts exactly the
/// RFC's grammar: no comments, no trailing commas, no duplicate member names,
/// strings of valid UTF-8 whose escapes form whole characters (no lone
/// surrogate); anything else is rejected with the place and the reason.
/// Nesting is bounded, so a hostile document cannot exhaust the stack.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/util/result.hpp"

namespace cli {

struct JsonMember;

struct JsonValue {
  enum class Type : std::uint8_t { Null, Boolean, Number, String, Array, Object };

  Type type = Type::Null;
  bool boolean = false;
  std::string text;  // a string's value, or a number's literal as written
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in document order

  /// The member named `name` of an object, or null when there is none.
  [[nodiscard]] const JsonValue* find(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

[[nodiscard]] std::string_view to_string(JsonValue::Type type);

inline constexpr std::size_t default_json_depth = 64;

/// The document `text`, or why it is not one ("at byte 12: ...").
[[nodiscard]] Result<JsonValue, std::string> read_json(std::string_view text,
                                                       std::size_t max_depth = default_json_depth);

}  // namespace cli
