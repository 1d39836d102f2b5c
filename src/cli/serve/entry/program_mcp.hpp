#pragma once
/// @file
/// Any tool that run_tool() runs as an MCP server: its subcommands that do
/// something as the server's tools (cli/serve/mcp/), each call run through
/// Program::run as its command line would be.

#include "cli/serve/entry/program.hpp"

namespace cli {

/// Serves `program` over the Model Context Protocol on standard input and
/// output until standard input ends; returns the exit status (0, or 74 when
/// an answer cannot be written). A call's result is what the tool prints: its
/// JSON form where it has one (Program::result_schema set, which is then every
/// tool's outputSchema and the structuredContent of each result), else its
/// text. What `<TOOL>_MCP=stdio` runs for a tool that sets no Program::mcp.
[[nodiscard]] int serve_program_mcp(const Program& program);

}  // namespace cli
