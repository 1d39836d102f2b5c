#include "cli/serve/mcp/json_text.hpp"

namespace cli {

void write_json_value(JsonWriter& out, const JsonValue& value) {
  switch (value.type) {
    case JsonValue::Type::Null: out.null(); break;
    case JsonValue::Type::Boolean: out.boolean(value.boolean); break;
    case JsonValue::Type::Number: out.raw(value.text); break;  // read_json() checked the literal
    case JsonValue::Type::String: out.string(value.text); break;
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
