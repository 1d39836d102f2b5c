/*
 * Turns a JSON text into a tree of JsonValue by recursive descent. read_json() makes a Reader for
 * one text, and document() reads a single value, with read_value() choosing the reading method by
 * the first character and the object and array readers calling it again for what they hold. The
 * methods share one position, which moves forward past what has been read, and one error text. The
 * first failure returns false through every caller, so its message and byte position are what
 * read_json() gives back.
 */
#include "cli/base/json/json_reader.hpp"

#include <cstdint>
#include <optional>
#include <set>

#include "cli/base/text/utf8.hpp"

namespace cli {
namespace {

// Good for one document: the position is not reset. It only views the text, which has to outlive
// it, while the values it builds hold their own copies.
class Reader {
 public:
  Reader(std::string_view text, std::size_t max_depth, LoneSurrogates lone_surrogates)
      : text_(text), max_depth_(max_depth), keep_lone_(lone_surrogates == LoneSurrogates::Keep) {}

  Result<JsonValue, std::string> document() {
    JsonValue value;
    skip_blanks();
    if (!read_value(value, 0)) return Unexpected(std::move(error_));
    skip_blanks();
    if (pos_ != text_.size()) {
      fail("text after the end of the document");
      return Unexpected(std::move(error_));
    }
    return value;
  }

 private:
  // Records the current position, so a caller that wants the error to point at an earlier byte
  // moves `pos_` back first. It returns false so that a caller can fail and return in one
  // statement.
  bool fail(std::string_view why) {
    error_ = "at byte " + std::to_string(pos_) + ": " + std::string(why);
    return false;
  }
  [[nodiscard]] bool at_end() const { return pos_ >= text_.size(); }
  [[nodiscard]] char peek() const { return text_[pos_]; }

  void skip_blanks() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }

  // Checks only the word itself: in `truex` the `true` is accepted, and the `x` is then refused by
  // whoever reads on. Near the end of the text substr() comes out shorter, so `tr` is no match.
  bool literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return fail("not a JSON value");
    pos_ += word.size();
    return true;
  }

  // `depth` is the number of objects and arrays already open around the value; only the two
  // containers add to it. With a limit of 2, `[[1]]` is read and `[[[1]]]` fails at byte 2. The
  // limit also bounds how deep these calls nest.
  bool read_value(JsonValue& value, std::size_t depth) {
    if (at_end()) return fail("a value was expected");
    switch (peek()) {
      case '{': return read_object(value, depth + 1);
      case '[': return read_array(value, depth + 1);
      case '"': value.type = JsonValue::Type::String; return read_string(value.text);
      case 't':
        value.type = JsonValue::Type::Boolean;
        value.boolean = true;
        return literal("true");
      case 'f': value.type = JsonValue::Type::Boolean; return literal("false");
      case 'n': value.type = JsonValue::Type::Null; return literal("null");
      // Any other character goes to read_number(), which refuses it when it starts no number.
      default: value.type = JsonValue::Type::Number; return read_number(value.text);
    }
  }

  bool read_object(JsonValue& value, std::size_t depth) {
    if (depth > max_depth_) return fail("nested deeper than " + std::to_string(max_depth_) + " levels");
    value.type = JsonValue::Type::Object;
    ++pos_;
    skip_blanks();
    if (!at_end() && peek() == '}') {
      ++pos_;
      return true;
    }
    // The names so far, sorted: a long object is checked for a repeated name
    // in n log n steps, not n squared.
    std::set<std::string, std::less<>> names;
    while (true) {
      skip_blanks();
      // This also refuses a comma before the closing brace: after `{"a":1,` a name has to follow.
      if (at_end() || peek() != '"') return fail("a member name in double quotes was expected");
      std::string name;
      const std::size_t name_at = pos_;
      if (!read_string(name)) return false;
      if (!names.insert(name).second) {
        // The error points at the opening quote of the second name, not past its end.
        pos_ = name_at;
        return fail("the member name appears twice in the object");
      }
      skip_blanks();
      if (at_end() || peek() != ':') return fail("':' was expected after the member name");
      ++pos_;
      skip_blanks();
      JsonValue member;
      if (!read_value(member, depth)) return false;
      value.members.push_back(JsonMember{std::move(name), std::move(member)});
      skip_blanks();
      if (at_end()) return fail("the object is not closed");
      if (peek() == '}') {
        ++pos_;
        return true;
      }
      if (peek() != ',') return fail("',' or '}' was expected");
      ++pos_;
    }
  }

  bool read_array(JsonValue& value, std::size_t depth) {
    if (depth > max_depth_) return fail("nested deeper than " + std::to_string(max_depth_) + " levels");
    value.type = JsonValue::Type::Array;
    ++pos_;
    skip_blanks();
    if (!at_end() && peek() == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      skip_blanks();
      JsonValue item;
      // In `[1,]` the bracket after the comma is read as a value here and refused.
      if (!read_value(item, depth)) return false;
      value.items.push_back(std::move(item));
      skip_blanks();
      if (at_end()) return fail("the array is not closed");
      if (peek() == ']') {
        ++pos_;
        return true;
      }
      if (peek() != ',') return fail("',' or ']' was expected");
      ++pos_;
    }
  }

  // number = [ "-" ] int [ frac ] [ exp ], kept as written.
  bool read_number(std::string& out) {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (!at_end() && peek() >= '0' && peek() <= '9') ++pos_;
      return pos_ - from;
    };
    if (!at_end() && peek() == '-') ++pos_;
    // A leading zero stands alone: `01` ends the number after the 0, and the 1 left over is
    // refused by the caller.
    if (!at_end() && peek() == '0') {
      ++pos_;
    } else if (digits() == 0) {
      pos_ = start;
      return fail("not a JSON value");
    }
    if (!at_end() && peek() == '.') {
      ++pos_;
      if (digits() == 0) return fail("a digit was expected after '.'");
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      if (!at_end() && (peek() == '+' || peek() == '-')) ++pos_;
      if (digits() == 0) return fail("a digit was expected in the exponent");
    }
    // Keeping the literal loses no digits; how to convert it is up to the user of the value.
    out.assign(text_.substr(start, pos_ - start));
    return true;
  }

  std::optional<unsigned> hex4() {
    if (text_.size() - pos_ < 4) return std::nullopt;
    unsigned value = 0;
    for (int n = 0; n < 4; ++n) {
      const char c = text_[pos_++];
      unsigned digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
      value = (value << 4U) | digit;
    }
    return value;
  }

  // Also takes a lone surrogate, which comes out as three bytes that are not valid UTF-8: U+D800
  // gives ED A0 80. An ordinary case: U+00E9 gives C3 A9.
  static void append_utf8(std::string& out, char32_t c) {
    const auto put = [&](std::uint32_t byte) { out += static_cast<char>(byte); };
    const auto value = static_cast<std::uint32_t>(c);
    if (value < 0x80) {
      put(value);
    } else if (value < 0x800) {
      put(0xC0U | (value >> 6U));
      put(0x80U | (value & 0x3FU));
    } else if (value < 0x10000) {
      put(0xE0U | (value >> 12U));
      put(0x80U | ((value >> 6U) & 0x3FU));
      put(0x80U | (value & 0x3FU));
    } else {
      put(0xF0U | (value >> 18U));
      put(0x80U | ((value >> 12U) & 0x3FU));
      put(0x80U | ((value >> 6U) & 0x3FU));
      put(0x80U | (value & 0x3FU));
    }
  }

  bool read_escape(std::string& out) {
    if (at_end()) return fail("the string is not closed");
    const char c = text_[pos_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      // Steps back so that the error names the byte of the unknown escape character.
      default: --pos_; return fail("an unknown escape in a string");
    }
    const std::optional<unsigned> first = hex4();
    if (!first) return fail("four hex digits were expected after \\u");
    const bool low = *first >= 0xDC00 && *first <= 0xDFFF;
    if (low && !keep_lone_) return fail("a low surrogate without a high one");
    if (low || *first < 0xD800 || *first > 0xDBFF) {
      append_utf8(out, static_cast<char32_t>(*first));
      return true;
    }
    // Remembered because the second escape may turn out to be no partner for the first.
    const std::size_t after_first = pos_;
    std::optional<unsigned> second;
    if (text_.substr(pos_, 2) == "\\u") {
      pos_ += 2;
      second = hex4();
    }
    if (!second || *second < 0xDC00 || *second > 0xDFFF) {
      if (!keep_lone_) return fail("a high surrogate without a low one");
      pos_ = after_first;  // whatever follows is read on its own
      append_utf8(out, static_cast<char32_t>(*first));
      return true;
    }
    append_utf8(out, static_cast<char32_t>(0x10000 + ((*first - 0xD800) << 10U) + (*second - 0xDC00)));
    return true;
  }

  bool read_string(std::string& out) {
    ++pos_;  // the opening quote
    while (true) {
      if (at_end()) return fail("the string is not closed");
      const char c = peek();
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        ++pos_;
        if (!read_escape(out)) return false;
        continue;
      }
      // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
      // as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return fail("a control character in a string (escape it)");
      const utf8::Decoded decoded = utf8::decode(text_, pos_);
      if (!decoded.valid) return fail("a string that is not valid UTF-8");
      out.append(text_.substr(pos_, decoded.size));
      pos_ += decoded.size;
    }
  }

  std::string_view text_;
  std::size_t max_depth_;
  bool keep_lone_;
  // Never passes the end of the text, which hex4() relies on when it subtracts it from the size.
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

// Searches the members one by one in their written order. The pointer leads into this value and is
// good only while its members stay unchanged; nullptr means there is no such member.
const JsonValue* JsonValue::find(std::string_view name) const {
  for (const auto& [member_name, value] : members) {
    if (member_name == name) return &value;
  }
  return nullptr;
}

std::string_view to_string(JsonValue::Type type) {
  switch (type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Boolean: return "boolean";
    case JsonValue::Type::Number: return "number";
    case JsonValue::Type::String: return "string";
    case JsonValue::Type::Array: return "array";
    case JsonValue::Type::Object: return "object";
  }
  return "?";
}

Result<JsonValue, std::string> read_json(std::string_view text, std::size_t max_depth, LoneSurrogates lone_surrogates) {
  return Reader(text, max_depth, lone_surrogates).document();
}

}  // namespace cli
