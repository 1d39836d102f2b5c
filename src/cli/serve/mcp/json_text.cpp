#include "cli/serve/mcp/json_text.hpp"

#include <string>
#include <string_view>

#include "cli/base/text/utf8.hpp"

namespace cli {
namespace {

// The three bytes (ED A0..BF 80..BF) in which read_json() keeps a lone surrogate.
bool lone_surrogate_at(std::string_view text, std::size_t at) {
  return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == 0xED &&
         (static_cast<unsigned char>(text[at + 1]) & 0xE0U) == 0xA0 &&
         (static_cast<unsigned char>(text[at + 2]) & 0xC0U) == 0x80;
}

// `text` as a JSON string, as JsonWriter writes one, but each lone surrogate
// kept by the reader as the escape it was read from, so that a string (an id)
// comes back as it was written.
void write_string(JsonWriter& out, std::string_view text) {
  if (utf8::is_valid(text)) {
    out.string(text);
    return;
  }
  std::string json = "\"";
  std::size_t from = 0;
  const auto flush = [&](std::size_t to) {
    std::string part;
    append_json_string(part, text.substr(from, to - from));
    json.append(part, 1, part.size() - 2);  // without its quotation marks
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!lone_surrogate_at(text, at)) continue;
    flush(at);
    const unsigned unit = 0xD000U | ((static_cast<unsigned char>(text[at + 1]) & 0x3FU) << 6U) |
                          (static_cast<unsigned char>(text[at + 2]) & 0x3FU);
    constexpr std::string_view hex = "0123456789abcdef";
    json += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) json += hex[(unit >> static_cast<unsigned>(shift)) & 0xFU];
    at += 2;
    from = at + 1;
  }
  flush(text.size());
  out.raw(json + "\"");
}

}  // namespace

void write_json_value(JsonWriter& out, const JsonValue& value) {
  switch (value.type) {
    case JsonValue::Type::Null: out.null(); break;
    case JsonValue::Type::Boolean: out.boolean(value.boolean); break;
    case JsonValue::Type::Number: out.raw(value.text); break;  // read_json() checked the literal
    case JsonValue::Type::String: write_string(out, value.text); break;
    case JsonValue::Type::Array:
      out.begin_array();
      for (const JsonValue& item : value.items) write_json_value(out, item);
      out.end_array();
      break;
    case JsonValue::Type::Object:
      out.begin_object();
      for (const JsonMember& member : value.members) {
        out.key(member.name);
        write_json_value(out, member.value);
      }
      out.end_object();
      break;
  }
}

std::string json_text(const JsonValue& value) {
  JsonWriter out;
  write_json_value(out, value);
  return out.take();
}

}  // namespace cli
