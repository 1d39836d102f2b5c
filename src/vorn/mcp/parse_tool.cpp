#include "vorn/mcp/parse_tool.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/json_form_schema.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {
namespace {

// What a client's model is told of vorn's tools: a call checks and parses one
// command line, and nothing is done.
constexpr std::string_view instructions =
    "These tools check and parse a vorn command line and return its record: the call's arguments are read as vorn "
    "reads its command line, and the answer is the record it stands for, or the error vorn would report. Nothing is "
    "sent, started, stopped or rebooted.";

// The descriptions of the parameters whose arguments have no help, by id
// (the same id means the same thing in every tool that has it).
struct ParameterNote {
  std::string_view id;
  std::string_view description;
};

constexpr ParameterNote parameter_notes[] = {
    {"id", "The id of the perch or live agent the command is about."},
    {"mode", "The perch's mode."},
    {"setup", "Register the perch before polling."},
    {"live", "Poll as a live agent."},
    {"psyche", "Poll as a psyche process."},
    {"target", "The id of the perch the message goes to."},
    {"from", "The id of the perch the message comes from."},
    {"all", "Every perch or live agent, rather than one by id."},
    {"session_id", "The id of the session."},
    {"period", "The pulse period in seconds."},
    {"self_id", "The id of the agent itself."},
    {"seconds", "How many seconds to wait."},
    {"project", "The project the marker is for."},
    {"has_psyche", "Whether the agent has a psyche."},
    {"message", "The words of the message."},
    {"time_spec", "When the reminder is due."},
};

}  // namespace

std::optional<std::string> parameter_description(const cli::Tool& /*tool*/, std::string_view parameter) {
  for (const ParameterNote& note : parameter_notes) {
    if (note.id == parameter) return std::string(note.description);
  }
  return std::nullopt;
}

cli::McpTool mcp_tool(const cli::Command& root) {
  cli::McpTool tool;
  tool.root = &root;
  tool.name = tool_name;
  tool.version = tool_version;
  tool.instructions = instructions;
  tool.descriptions = tool_descriptions;
  tool.call = [](const std::vector<std::string>& args) {
    const cli::Result<Cli, cli::Error> parsed = try_parse_cli(args);
    if (parsed) return cli::McpCallResult{true, json_text(*parsed)};
    return cli::McpCallResult{false, cli::error_json(cli::call_error(build_root_command(), args, parsed.error()))};
  };
  tool.output_schema = [](const cli::Tool& called) { return record_schema_of(called.path); };
  tool.hints = [](const cli::Tool& /*called*/) {
    return cli::McpToolHints{.read_only = true, .destructive = false, .idempotent = true, .open_world = false};
  };
  return tool;
}

}  // namespace vorn
