#include "cli/serve/entry/tool_variables.hpp"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace cli {
namespace {

char variable_char(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c == '-' ? '_' : c;
}

// The length of the prefix of `entry` that is the tool's stem and its '_', or 0.
std::size_t stem_length(std::string_view name, const char* entry) {
  std::size_t i = 0;
  for (; i < name.size(); ++i) {
    if (entry[i] != variable_char(name[i])) return 0;  // a NUL in `entry` stops here too
  }
  return entry[i] == '_' ? i + 1 : 0;
}

}  // namespace

std::string variable_prefix(std::string_view name) {
  std::string prefix;
  prefix.reserve(name.size() + 1);
  for (const char c : name) prefix += variable_char(c);
  return prefix += '_';
}

ToolVariables read_tool_variables(std::string_view name, const char* const* environment) {
  ToolVariables variables;
  if (environment == nullptr || name.empty()) return variables;
  const char first = variable_char(name.front());
  for (const char* const* entry = environment; *entry != nullptr; ++entry) {
    if ((*entry)[0] != first) continue;  // most entries end here
    const std::size_t stem = stem_length(name, *entry);
    if (stem == 0) continue;
    const std::string_view rest(*entry + stem);
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos) continue;  // no '=': not a variable
    const std::string_view suffix = rest.substr(0, equals);
    const std::string_view value = rest.substr(equals + 1);
    if (suffix == "COMPLETE") {
      if (!variables.complete) variables.complete = value;  // the first, as getenv finds it
    } else if (suffix == "OUTPUT") {
      if (!variables.output) variables.output = value;  // the first, as getenv finds it
    } else if (suffix == "DESCRIBE") {
      if (!variables.describe) variables.describe = value;  // the first, as getenv finds it
    } else if (suffix == "CALL") {
      if (!variables.call) variables.call = value;  // the first, as getenv finds it
    } else if (suffix == "MCP") {
      if (!variables.mcp) variables.mcp = value;  // the first, as getenv finds it
    } else if (suffix == "MAN") {
      if (!variables.man) variables.man = value;  // the first, as getenv finds it
    }
  }
  // An empty variable counts as unset, also when a later entry of the same
  // name has a value: getenv finds the first.
  for (std::optional<std::string_view>* variable :
       {&variables.complete, &variables.output, &variables.describe, &variables.call, &variables.mcp, &variables.man}) {
    if (*variable && (*variable)->empty()) variable->reset();
  }
  return variables;
}

std::optional<RefusedVariables> refused_variables(const ToolVariables& variables) {
  using Why = RefusedVariables::Why;
  if (variables.output && !variables.json()) return RefusedVariables{Why::UnknownOutput, "OUTPUT", {}};
  const auto both = [](std::string_view first, std::string_view second) {
    return RefusedVariables{Why::Contradiction, first, second};
  };
  if (variables.complete) {
    if (variables.output) return both("COMPLETE", "OUTPUT");
    if (variables.describe) return both("COMPLETE", "DESCRIBE");
    if (variables.call) return both("COMPLETE", "CALL");
    if (variables.mcp) return both("COMPLETE", "MCP");
    if (variables.man) return both("COMPLETE", "MAN");
  }
  if (variables.mcp) {
    if (variables.output) return both("MCP", "OUTPUT");
    if (variables.describe) return both("MCP", "DESCRIBE");
    if (variables.call) return both("MCP", "CALL");
    if (variables.man) return both("MCP", "MAN");
  }
  if (variables.man) {
    if (variables.output) return both("MAN", "OUTPUT");
    if (variables.describe) return both("MAN", "DESCRIBE");
    if (variables.call) return both("MAN", "CALL");
  }
  if (variables.describe && variables.call) return both("DESCRIBE", "CALL");
  return std::nullopt;
}

}  // namespace cli
