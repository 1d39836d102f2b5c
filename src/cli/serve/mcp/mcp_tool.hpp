#pragma once
/// @file
/// What a tool built on the engine hands the MCP server (mcp_server.hpp):
/// its command tree, its name and version, and how to answer one call.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/serve/json_api/tool_descriptions.hpp"
#include "cli/serve/json_api/tool_json.hpp"

namespace cli {

/// What one call of a tool gave: the record it stands for, or the error the
/// command line met, each as one JSON object.
struct McpCallResult {
  bool ok = false;   ///< true for a record, false for an error
  std::string json;  ///< the record (an object), or the error as error_json() writes it
  /// `json` is a JSON object, sent as the result's structuredContent too; a
  /// tool without a JSON form of its result answers with text alone.
  bool structured = true;
};

/// The behaviour hints a tool's subcommands carry (MCP's ToolAnnotations); a
/// hint left unset is not sent.
struct McpToolHints {
  std::optional<bool> read_only;    ///< the call changes nothing outside the tool
  std::optional<bool> destructive;  ///< the call may destroy what it changes
  std::optional<bool> idempotent;   ///< calling again with the same arguments changes nothing more
  std::optional<bool> open_world;   ///< the call reaches beyond the tool (a network, other programs)
};

/// A tool as an MCP server serves it.
struct McpTool {
  const Command* root = nullptr;  ///< the tool's root command: its subcommands that do something are the tools
  std::string_view name;          ///< the program's name: serverInfo's name and the first word of each command line
  std::string_view version;       ///< serverInfo's version
  /// What a client's model should know of the tools as a whole, sent as
  /// `initialize`'s `instructions` (left out when empty).
  std::string_view instructions;
  /// Words before each tool's about text and descriptions of the parameters
  /// without help, as tools_json() writes them for `<TOOL>_DESCRIBE=tools`
  /// too. Optional.
  ToolDescriptions descriptions{};
  /// Parses the command line `args` (program name first) and answers the call. Required.
  std::function<McpCallResult(const std::vector<std::string>& args)> call;
  /// The JSON Schema (an object schema, as JSON text) of the record a call of
  /// the tool gives, or nothing when the tool has none to give. Optional.
  std::function<std::optional<std::string>(const Tool& tool)> output_schema;
  /// The hints of one tool. Optional: without it, no tool carries hints.
  std::function<McpToolHints(const Tool& tool)> hints;
};

}  // namespace cli
