// TOML config files through toml++ (Debian's libtomlplusplus-dev), without
// exceptions: the only file of the engine that includes it.
#define TOML_EXCEPTIONS 0         // NOLINT(cppcoreguidelines-macro-usage): toml++'s own switch
#define TOML_ENABLE_FORMATTERS 0  // NOLINT(cppcoreguidelines-macro-usage): nothing is written back through it
#include <toml++/toml.h>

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

}  // namespace

Result<ConfigNode, ConfigSyntaxError> read_toml_config(std::string_view text) {
  toml::parse_result result = toml::parse(text);
  if (!result) {
    const toml::parse_error& error = result.error();
    return Unexpected(ConfigSyntaxError{place_of(error.source()), std::string(error.description())});
  }
  return node_of(result.table());
}

}  // namespace cli::detail
