#include "vorn/mcp/parse_tool.hpp"

#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/json_form_schema.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {

cli::McpTool mcp_tool(const cli::Command& root) {
  cli::McpTool tool;
  tool.root = &root;
  tool.name = tool_name;
  tool.version = tool_version;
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
