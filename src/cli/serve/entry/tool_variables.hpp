#pragma once
/// @file
/// The environment variables through which a tool serves programs and
/// shells (run_tool.hpp), read in one pass over the environment: a tool that
/// hooks start again and again, and a lookup of each would be a pass of its own.

#include <cstdint>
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

/// Why the entry refuses the variables before it serves any of them.
struct RefusedVariables {
  /// What is wrong with the variables.
  enum class Why : std::uint8_t {
    UnknownOutput,  ///< `<TOOL>_OUTPUT` names no output form (only "json" is one)
    Contradiction,  ///< two variables ask for different answers
  };
  Why why = Why::UnknownOutput;  ///< what is wrong
  std::string_view first;        ///< the suffix of the variable named first ("OUTPUT" for UnknownOutput)
  std::string_view second;       ///< the other's, for a contradiction; empty otherwise
  /// The refusal's kind in its JSON form.
  std::string_view kind = "invalid_environment";
};

/// The refusal of `variables`, if they are refused: an output that is not
/// "json", else the first pair that contradicts, in the order COMPLETE, MCP,
/// MAN, DESCRIBE for the first and OUTPUT, DESCRIBE, CALL, MCP, MAN for the
/// second. Each of COMPLETE, MCP, MAN, DESCRIBE and CALL asks for an answer
/// of its own, so that no two of them go together; OUTPUT=json goes with
/// DESCRIBE and CALL, whose answers it shapes, and with no other.
[[nodiscard]] std::optional<RefusedVariables> refused_variables(const ToolVariables& variables);

/// The stem of the variables of the tool `name`, '_' included: ASCII letters
/// in upper case and '-' as '_' ("my-tool" gives "MY_TOOL_").
[[nodiscard]] std::string variable_prefix(std::string_view name);

/// The variables of the tool `name` in `environment`, a list of "NAME=VALUE"
/// strings ended by a null pointer (the process's is `environ`). The values
/// point into those strings. Needs no memory.
[[nodiscard]] ToolVariables read_tool_variables(std::string_view name, const char* const* environment);

}  // namespace cli
