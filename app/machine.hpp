#pragma once
// vorn for programs: the environment variables that make it read and write
// JSON instead of text (README, "vorn for programs").
//   VORN_OUTPUT=json    the record, or the error, as one JSON document
//   VORN_DESCRIBE=json  the grammar (of the root, or of the command named by the arguments)
//   VORN_DESCRIBE=tools one tool description per subcommand that does something
//   VORN_CALL=json      the command line read from a tool call on stdin
//   VORN_MCP=stdio      an MCP server on stdin and stdout (cli/mcp/mcp_server.hpp)

#include <optional>

#include "cli/terminal/terminal.hpp"

// The exit status when one of the variables is set and not empty; nullopt
// when none is, and vorn runs as for a person. Whether any is set is looked
// up in the process environment; their values in `environment`.
[[nodiscard]] std::optional<int> serve_machine(int argc, char** argv, const cli::Environment& environment);
