#pragma once
/// @file
/// vorn as an MCP server serves it (cli/serve/mcp/mcp_server.hpp): its subcommands
/// as tools, each call parsed as its command line and answered with the record.

#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/serve/mcp/mcp_tool.hpp"

namespace vorn {

/// The variable that makes vorn an MCP server: `VORN_MCP=stdio vorn`.
inline constexpr std::string_view mcp_variable = "VORN_MCP";

/// vorn's tree under `root` (which must outlive the result) as an MCP tool:
/// a call gives the record of its command line (json_form.hpp) or the JSON
/// error of the parse; each tool's output schema is record_schema_of() its
/// path. A call only parses: it changes nothing, so every tool is read-only,
/// idempotent and closed-world, and the session's instructions and each tool's
/// description say so; a parameter without help of its own is described by id.
[[nodiscard]] cli::McpTool mcp_tool(const cli::Command& root);

}  // namespace vorn
