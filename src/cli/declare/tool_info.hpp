#pragma once
/// @file
/// Who a tool is, said once: the manual page, `--version` and an MCP
/// server's serverInfo all read it from here.

#include <string_view>

#include "cli/declare/command.hpp"

namespace cli {

/// A tool's name, about line and version.
struct ToolInfo {
  std::string_view name{};     ///< the word users type ("vorn", "crate")
  std::string_view about{};    ///< one line: first on the root's help page, the man page's NAME
  std::string_view version{};  ///< the version line's; empty for no `--version`
};

/// The ToolInfo a tree built by hand gives: its root's name, about and version.
[[nodiscard]] inline ToolInfo tool_info(const Command& root) {
  return ToolInfo{.name = root.name(), .about = root.about(), .version = root.version().value_or("")};
}

}  // namespace cli
