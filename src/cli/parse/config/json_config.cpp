// JSON config files through the engine's own reader. The reader keeps no
// places, so each key's is found in the text: members come in document
// order, and so do the keys' strings in the text (a string followed by ':'),
// the n-th member read standing at the n-th of them. A search for the key's
// quoted name would find a string value of the same text first.
#include <charconv>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/parse/config/config_node.hpp"

namespace cli::detail {
namespace {

ConfigPlace place_at(std::string_view text, std::size_t offset) {
  ConfigPlace place;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
      ++place.column;
    }
  }
  return place;
}

// Where each member's key starts in `text`, a document the reader took, in document order.
std::vector<std::size_t> key_offsets(std::string_view text) {
  std::vector<std::size_t> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;  // no other token holds a quote
    const std::size_t start = i;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\') ++i;
    }
    std::size_t next = i + 1;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r'))
      ++next;
    if (next < text.size() && text[next] == ':') keys.push_back(start);
  }
  return keys;
}

class Locator {
 public:
  explicit Locator(std::string_view text) : text_(text), keys_(key_offsets(text)) {}

  // The place of the next key in the text.
  ConfigPlace key() {
    const std::size_t offset = next_ < keys_.size() ? keys_[next_++] : text_.size();
    return place_at(text_, offset);
  }

  ConfigNode node_of(const JsonValue& value, ConfigPlace place) {
    ConfigNode out;
    out.place = place;
    switch (value.type) {
      case JsonValue::Type::Object:
        out.type = ConfigNode::Type::Table;
        for (const JsonMember& member : value.members) {
          ConfigMember read{member.name, key(), {}};
          read.value.push_back(node_of(member.value, read.place));
          out.members.push_back(std::move(read));
        }
        break;
      case JsonValue::Type::Array:
        out.type = ConfigNode::Type::Array;
        for (const JsonValue& item : value.items) out.items.push_back(node_of(item, place));
        break;
      case JsonValue::Type::String:
        out.type = ConfigNode::Type::String;
        out.text = value.text;
        break;
      case JsonValue::Type::Number: {
        const bool whole = value.text.find_first_of(".eE") == std::string::npos;
        out.type = whole ? ConfigNode::Type::Integer : ConfigNode::Type::Float;
        out.text = value.text;
        break;
      }
      case JsonValue::Type::Boolean:
        out.type = ConfigNode::Type::Boolean;
        out.text = value.boolean ? "true" : "false";
        break;
      case JsonValue::Type::Null: break;
    }
    return out;
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> keys_;
  std::size_t next_ = 0;
};

}  // namespace

Result<ConfigNode, ConfigSyntaxError> read_json_config(std::string_view text) {
  Result<JsonValue, std::string> document = read_json(text);
  if (!document) {
    // "at byte 12: ..." gives the place.
    std::string_view what = document.error();
    std::size_t offset = 0;
    if (what.starts_with("at byte ")) {
      const char* begin = what.data() + 8;
      const auto [end, status] = std::from_chars(begin, what.data() + what.size(), offset);
      if (status == std::errc() && std::string_view(end, 2) == ": ")
        what = what.substr(static_cast<std::size_t>(end + 2 - what.data()));
    }
    return Unexpected(ConfigSyntaxError{place_at(text, offset), std::string(what)});
  }
  if (document->type != JsonValue::Type::Object) {
    return Unexpected(ConfigSyntaxError{{}, "a config file holds one JSON object"});
  }
  Locator locator(text);
  return locator.node_of(*document, {});
}

}  // namespace cli::detail
