#include "cli/serve/entry/program_mcp.hpp"

#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/mcp_server.hpp"
#include "cli/serve/mcp/mcp_tool.hpp"

namespace cli {

int serve_program_mcp(const Program& program) {
  std::optional<Command> storage;
  const Command& root = program.tree(storage);
  const bool json_form = static_cast<bool>(program.result_schema);
  const std::string schema = json_form ? program.result_schema() : std::string();

  McpTool tool;
  tool.root = &root;
  tool.name = program.tool.name;
  tool.version = program.tool.version;
  tool.descriptions = program.descriptions;
  tool.call = [&](const std::vector<std::string>& args) {
    ToolOutput output;
    const Result<int, Error> ran = program.run(args, json_form ? OutputForm::Json : OutputForm::Text, output);
    if (!ran) return McpCallResult{false, error_json(call_error(root, args, ran.error()))};
    // A tool that says it failed answers with what it said, as text.
    if (*ran != 0) return McpCallResult{false, output.printed() + output.errors(), false};
    if (!json_form) return McpCallResult{true, output.printed(), false};
    // The JSON form is printed with a line feed after it; inside an answer it would end the message
    // early, for stdio's messages are one line each.
    std::string json = output.printed();
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.pop_back();
    return McpCallResult{true, std::move(json), true};
  };
  if (json_form) {
    // The root record, whichever subcommand a call ran: its schema covers every tool's result.
    tool.output_schema = [&schema](const Tool& /*called*/) { return std::optional<std::string>(schema); };
  }
  return serve_mcp(tool, STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace cli
