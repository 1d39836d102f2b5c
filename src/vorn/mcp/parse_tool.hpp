#pragma once
/// @file
/// vorn as an MCP server serves it (cli/serve/mcp/mcp_server.hpp): its subcommands
/// as tools, each call parsed as its command line and answered with the record.

#include <optional>
#include <string>
#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/serve/json_api/tool_descriptions.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/mcp_tool.hpp"

namespace vorn {

/// The variable that makes vorn an MCP server: `VORN_MCP=stdio vorn`.
inline constexpr std::string_view mcp_variable = "VORN_MCP";

/// The description of vorn's parameter `parameter` (by id) of any tool, for
/// the parameters whose arguments have no help: an id means the same in
/// every tool that has it.
[[nodiscard]] std::optional<std::string> parameter_description(const cli::Tool& tool, std::string_view parameter);

/// What vorn's tools say beyond the tree, alike in `VORN_DESCRIBE=tools` and
/// in the MCP server's tools/list: each description begins by saying that a
/// call only parses, and every parameter without help is described by id.
inline constexpr cli::ToolDescriptions tool_descriptions{
    .lead = "Parses this vorn command line and returns its record; runs nothing.", .parameter = parameter_description};

/// vorn's tree under `root` (which must outlive the result) as an MCP tool:
/// a call gives the record of its command line (json_form.hpp) or the JSON
/// error of the parse; each tool's output schema is record_schema_of() its
/// path. A call only parses: it changes nothing, so every tool is read-only,
/// idempotent and closed-world, and the session's instructions and each tool's
/// description say so (tool_descriptions).
[[nodiscard]] cli::McpTool mcp_tool(const cli::Command& root);

}  // namespace vorn
