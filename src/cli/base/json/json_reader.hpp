#pragma once
/// @file
/// A small reader of JSON text (RFC 8259) into a tree of values.
///
/// It serves the few documents a command line takes in (a tool call). It
/// accepts exactly the RFC's grammar: no comments, no trailing commas, no
/// duplicate member names, strings of valid UTF-8 whose escapes form whole
/// characters (no lone surrogate, unless asked to keep them); anything else is
/// rejected with the place and the reason. Nesting is bounded, so a hostile document cannot exhaust
/// the stack.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/types/result.hpp"

namespace cli {

struct JsonMember;

/// One JSON value as read: its type, and the field that holds it (`boolean`,
/// `text`, `items` or `members`); the other fields stay empty.
struct JsonValue {
  /// The kind of a JSON value.
  enum class Type : std::uint8_t {
    Null,     ///< `null`
    Boolean,  ///< `true` or `false`, held in `boolean`
    Number,   ///< a number, its literal held in `text`
    String,   ///< a string, its value held in `text`
    Array,    ///< an array, its elements held in `items`
    Object    ///< an object, its members held in `members`
  };

  JsonValue() = default;  ///< null
  // Copied, moved and destroyed out of line: a value holds values, and each
  // function that copies or drops one would otherwise spell out the walk.
  JsonValue(const JsonValue& other);                 ///< a deep copy of `other`
  JsonValue(JsonValue&& other) noexcept;             ///< takes over `other`
  JsonValue& operator=(const JsonValue& other);      ///< becomes a deep copy of `other`
  JsonValue& operator=(JsonValue&& other) noexcept;  ///< takes over `other`
  ~JsonValue();                                      ///< frees what it holds

  Type type = Type::Null;           ///< which kind of value this is
  bool boolean = false;             ///< a Boolean's value (false for any other type)
  std::string text;                 ///< a string's value, or a number's literal as written
  std::vector<JsonValue> items;     ///< an array's elements, in order
  std::vector<JsonMember> members;  ///< an object's members, in document order

  /// The member named `name` of an object, or null when there is none.
  [[nodiscard]] const JsonValue* find(std::string_view name) const;
};

/// One member of a JSON object: its name and its value.
struct JsonMember {
  std::string name;  ///< the member's name, escapes resolved
  JsonValue value;   ///< the member's value
};

/// The name of `type` as JSON Schema spells it ("null", "boolean", "number",
/// "string", "array", "object"), for messages.
[[nodiscard]] std::string_view to_string(JsonValue::Type type);

/// How deeply arrays and objects may nest in a document read_json() takes by
/// default, the outermost counted.
inline constexpr std::size_t default_json_depth = 64;

/// What the reader does with an escape of a lone surrogate (`"\ud800"`), which
/// RFC 8259's grammar allows but no Unicode text holds.
enum class LoneSurrogates : std::uint8_t {
  Refuse,  ///< the document is refused
  /// The surrogate is kept in its three-byte form (ED A0 80 for U+D800), so the
  /// string is not valid UTF-8: a reader that knows what the string is for can
  /// refuse it in its own terms ("the parameter 'id' ...").
  Keep,
};

/// The document `text`, or why it is not one ("at byte 12: ..."). Arrays and
/// objects in it may nest at most `max_depth` levels deep.
[[nodiscard]] Result<JsonValue, std::string> read_json(std::string_view text,
                                                       std::size_t max_depth = default_json_depth,
                                                       LoneSurrogates lone_surrogates = LoneSurrogates::Refuse);

}  // namespace cli
