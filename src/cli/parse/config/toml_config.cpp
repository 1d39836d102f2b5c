// TOML config files through toml++ (Debian's libtomlplusplus-dev), without
// exceptions: the only file of the engine that includes it.
#define TOML_EXCEPTIONS 0         // NOLINT(cppcoreguidelines-macro-usage): toml++'s own switch
#define TOML_ENABLE_FORMATTERS 0  // NOLINT(cppcoreguidelines-macro-usage): nothing is written back through it
#include <toml++/toml.h>

#include <algorithm>
#include <optional>

#include "cli/base/text/shortest_decimal.hpp"
#include "cli/parse/config/config_node.hpp"

namespace cli::detail {
namespace {

ConfigPlace place_of(const toml::source_region& region) {
  return {static_cast<std::size_t>(region.begin.line), static_cast<std::size_t>(region.begin.column)};
}

ConfigNode node_of(const toml::node& node) {
  ConfigNode out;
  out.place = place_of(node.source());
  if (const toml::table* table = node.as_table()) {
    out.type = ConfigNode::Type::Table;
    for (const auto& [key, value] : *table) {
      ConfigMember member{std::string(key.str()), place_of(key.source()), {}};
      member.value.push_back(node_of(value));
      out.members.push_back(std::move(member));
    }
    // toml++ keeps a table's keys sorted; a file's mistakes are named in the file's order.
    std::stable_sort(out.members.begin(), out.members.end(), [](const ConfigMember& a, const ConfigMember& b) {
      return a.place.line != b.place.line ? a.place.line < b.place.line : a.place.column < b.place.column;
    });
  } else if (const toml::array* array = node.as_array()) {
    out.type = ConfigNode::Type::Array;
    for (const toml::node& item : *array) out.items.push_back(node_of(item));
  } else if (const auto* text = node.as_string()) {
    out.type = ConfigNode::Type::String;
    out.text = text->get();
  } else if (const auto* whole = node.as_integer()) {
    out.type = ConfigNode::Type::Integer;
    out.text = std::to_string(whole->get());
  } else if (const auto* real = node.as_floating_point()) {
    out.type = ConfigNode::Type::Float;
    out.text = shortest_decimal(real->get());
  } else if (const auto* boolean = node.as_boolean()) {
    out.type = ConfigNode::Type::Boolean;
    out.text = boolean->get() ? "true" : "false";
  }
  return out;
}

// The place of the first character past ASCII outside a string or a comment,
// if there is one. TOML has none there (its keys, values and white space are
// ASCII but in strings), and toml++ 3.3 meets one with undefined behaviour
// (it asks whether the character is white space of a kind its table lacks);
// so does an escape of one in a multi-line string. Refused before toml++
// reads the text.
std::optional<ConfigPlace> stray_non_ascii(std::string_view text) {
  ConfigPlace place;
  std::size_t i = 0;
  const auto advance = [&](std::size_t count) {
    for (; count > 0 && i < text.size(); --count, ++i) {
      if (text[i] == '\n') {
        ++place.line;
        place.column = 1;
      } else if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
        ++place.column;
      }
    }
  };
  const auto past_ascii = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0x80U) != 0; };
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    if (rest.front() == '#') {
      while (i < text.size() && text[i] != '\n') advance(1);
    } else if (rest.starts_with("\"\"\"") || rest.starts_with("'''")) {
      const std::string_view end = rest.substr(0, 3);
      const bool escapes = end.front() == '"';
      advance(3);
      while (i < text.size() && !text.substr(i).starts_with(end)) {
        if (escapes && text[i] == '\\' && i + 1 < text.size()) {
          advance(1);
          if (past_ascii(i)) return place;
        }
        advance(1);
      }
      advance(3);
    } else if (rest.front() == '"' || rest.front() == '\'') {
      const char end = rest.front();
      advance(1);
      while (i < text.size() && text[i] != end && text[i] != '\n') {
        if (end == '"' && text[i] == '\\') advance(1);
        advance(1);
      }
      advance(1);
    } else if (past_ascii(i)) {
      return place;
    } else {
      advance(1);
    }
  }
  return std::nullopt;
}

}  // namespace

Result<ConfigNode, ConfigSyntaxError> read_toml_config(std::string_view text) {
  if (const std::optional<ConfigPlace> stray = stray_non_ascii(text)) {
    return Unexpected(ConfigSyntaxError{*stray, "a character past ASCII outside a string or a comment"});
  }
  toml::parse_result result = toml::parse(text);
  if (!result) {
    const toml::parse_error& error = result.error();
    return Unexpected(ConfigSyntaxError{place_of(error.source()), std::string(error.description())});
  }
  return node_of(result.table());
}

}  // namespace cli::detail
