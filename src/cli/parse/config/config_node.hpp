#pragma once
// A config file as read, in one shape for TOML and JSON: tables of keys,
// arrays and scalars, each with where it stands in the file. Internal to
// the config reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/base/types/result.hpp"

namespace cli::detail {

// A line and column, from 1 (a column counts code points).
struct ConfigPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};

struct ConfigNode;

struct ConfigMember {
  std::string key;
  ConfigPlace place;              // of the key
  std::vector<ConfigNode> value;  // one node: a vector, so that a node may hold members of its own type
};

struct ConfigNode {
  enum class Type : std::uint8_t { Table, Array, String, Integer, Float, Boolean, Other };
  Type type = Type::Other;
  std::string text;  // a string's value; a number as decimal text; "true" or "false"
  ConfigPlace place;
  std::vector<ConfigMember> members;  // a table's, in file order
  std::vector<ConfigNode> items;      // an array's
};

// "a string", "an integer", ...: for messages.
[[nodiscard]] std::string_view type_name(ConfigNode::Type type);

// A syntax error: where, and what the format's reader says.
struct ConfigSyntaxError {
  ConfigPlace place;
  std::string what;
};

// The text of a TOML file as one table.
[[nodiscard]] Result<ConfigNode, ConfigSyntaxError> read_toml_config(std::string_view text);
// The text of a JSON file (an object) as one table.
[[nodiscard]] Result<ConfigNode, ConfigSyntaxError> read_json_config(std::string_view text);

}  // namespace cli::detail
