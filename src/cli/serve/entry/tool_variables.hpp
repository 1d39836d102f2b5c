#pragma once
/// @file
/// The environment variables through which a tool serves programs and
/// shells (run_tool.hpp), read in one pass over the environment: a tool that
/// hooks start again and again, and a lookup of each would be a pass of its own.

#include <optional>
#include <string>
#include <string_view>

namespace cli {

/// Each variable's value when it is set and not empty.
struct ToolVariables {
  std::optional<std::string_view> complete;  ///< `<TOOL>_COMPLETE`: a shell's name
  std::optional<std::string_view> output;    ///< `<TOOL>_OUTPUT`: "json"
  std::optional<std::string_view> describe;  ///< `<TOOL>_DESCRIBE`: "json" or "tools"
  std::optional<std::string_view> call;      ///< `<TOOL>_CALL`: "json"
  std::optional<std::string_view> mcp;       ///< `<TOOL>_MCP`: "stdio"
  std::optional<std::string_view> man;       ///< `<TOOL>_MAN`: "1", the manual's section

  /// Whether any of them is set.
  [[nodiscard]] bool any() const { return complete || output || describe || call || mcp || man; }
  /// Whether the output is JSON (`<TOOL>_OUTPUT=json`), so that refusals are JSON too.
  [[nodiscard]] bool json() const { return output == "json"; }
};

/// The stem of the variables of the tool `name`, '_' included: ASCII letters
/// in upper case and '-' as '_' ("my-tool" gives "MY_TOOL_").
[[nodiscard]] std::string variable_prefix(std::string_view name);

/// The variables of the tool `name` in `environment`, a list of "NAME=VALUE"
/// strings ended by a null pointer (the process's is `environ`). The values
/// point into those strings. Needs no memory.
[[nodiscard]] ToolVariables read_tool_variables(std::string_view name, const char* const* environment);

}  // namespace cli
