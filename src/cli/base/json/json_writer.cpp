/*
 * Builds JSON text by appending to one string, with a single flag deciding where commas go. Each
 * value or key first passes through separate(), which writes a comma if a value was just finished
 * and then clears the flag; finished values and closing brackets set it again. Strings go through
 * append_json_string(), which decodes UTF-8 one character at a time and escapes it. The two member
 * helpers are built from these same calls and add a hex copy where the replacement of ill-formed
 * bytes would lose data.
 */
#include "cli/base/json/json_writer.hpp"

#include <cmath>
#include <cstddef>

#include "cli/base/text/shortest_decimal.hpp"
#include "cli/base/text/utf8.hpp"

namespace cli {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_u_escape(std::string& out, unsigned value) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += hex_digits[(value >> static_cast<unsigned>(shift)) & 0xFU];
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    const utf8::Decoded c = utf8::decode(text, pos);
    if (!c.valid) {
      for (std::size_t n = 0; n < c.size; ++n) out += "\xEF\xBF\xBD";  // U+FFFD per ill-formed byte
    } else if (c.code_point == '"' || c.code_point == '\\') {
      out += '\\';
      out += static_cast<char>(c.code_point);
    } else if (c.code_point < 0x20) {
      switch (c.code_point) {
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: append_u_escape(out, static_cast<unsigned>(c.code_point));
      }
    } else if (c.code_point == 0x2028 || c.code_point == 0x2029) {
      append_u_escape(out, static_cast<unsigned>(c.code_point));
    } else {
      out.append(text.substr(pos, c.size));
    }
    pos += c.size;
  }
  out += '"';
}

std::string hex_bytes(std::string_view bytes) {
  std::string out;
  out.reserve(2 * bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += hex_digits[byte >> 4U];
    out += hex_digits[byte & 0xFU];
  }
  return out;
}

// Clearing the flag is what keeps a comma from following a key or an opening bracket, as neither
// sets it again. For {"a":1,"b":2} the flag is set after 1, so only the key "b" gets a comma.
void JsonWriter::separate() {
  if (after_value_) out_ += ',';
  after_value_ = false;
}

JsonWriter& JsonWriter::begin_object() {
  separate();
  out_ += '{';
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  out_ += '}';
  // The closed object is itself a value of whatever encloses it, so the next sibling needs a
  // comma, even when the object was empty.
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  separate();
  out_ += '[';
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  out_ += ']';
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  append_json_string(out_, name);
  out_ += ':';
  return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json) {
  separate();
  out_ += json;
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  separate();
  append_json_string(out_, text);
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::number(std::uint64_t value) {
  separate();
  out_ += std::to_string(value);
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::signed_number(std::int64_t value) {
  separate();
  out_ += std::to_string(value);
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::real_number(double value) {
  // Tested before anything is written, as null() places its own comma and sets the flag.
  if (!std::isfinite(value)) return null();
  separate();
  out_ += shortest_decimal(value);
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::text_member(std::string_view name, std::string_view text) {
  key(name).string(text);
  // The hex covers the whole text, not just the bad bytes: the bytes 61 FF give "61ff" beside a
  // string of "a" and U+FFFD.
  if (!utf8::is_valid(text)) key(std::string(name) + "_hex").string(hex_bytes(text));
  return *this;
}

JsonWriter& JsonWriter::text_list_member(std::string_view name, std::span<const std::string> list) {
  key(name).begin_array();
  bool any_invalid = false;
  for (const std::string& item : list) {
    string(item);
    any_invalid = any_invalid || !utf8::is_valid(item);
  }
  end_array();
  if (!any_invalid) return *this;
  // A second pass, since the sibling array can be opened only after the first is closed. Elements
  // keep their index: a valid "a" followed by the lone byte FF gives [null,"ff"].
  key(std::string(name) + "_hex").begin_array();
  for (const std::string& item : list) {
    if (utf8::is_valid(item)) {
      null();
    } else {
      string(hex_bytes(item));
    }
  }
  return end_array();
}

}  // namespace cli
