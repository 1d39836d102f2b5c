#pragma once
/// @file
/// What a tool says of its tools beyond its command tree, for the programs
/// that call them. tools_json() writes it into each tool it lists, and both
/// `<TOOL>_DESCRIBE=tools` and an MCP server's `tools/list` are made from
/// tools_json(), so the two describe every tool alike.

#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Tool;  // one tool of a tree (tool_json.hpp)

/// Words before each tool's about text, and descriptions for the parameters
/// that the grammar leaves without help. Plain data, so a tool can declare
/// its descriptions as a constant.
struct ToolDescriptions {
  /// Put before each tool's about text (with a space between), to say what
  /// every call does or does not do; empty for none.
  std::string_view lead{};
  /// The description of the parameter `parameter` (by id) of `tool`, for a
  /// parameter whose argument has no help: it stands where the help would,
  /// before the rules the schema cannot say; nothing to leave it without.
  /// Null: no parameter is described beyond its help.
  std::optional<std::string> (*parameter)(const Tool& tool, std::string_view parameter) = nullptr;
};

}  // namespace cli
