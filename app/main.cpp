// The vorn front end: parses its own command line and prints the record it
// yields. Acting on the record is the runtime's job, not this program's.
// Everything around the parse (completion, the JSON modes, help, errors,
// failed writes, running out of memory) is the engine's cli::run_tool.
//
// Exit status: 0 after a record, help or the version; cli::usage_error_status
// (2) after a usage error or the help shown because something is missing;
// cli::write_failure_status (74) when the output could not be written;
// cli::out_of_memory_status (71) when memory ran out.

#include <unistd.h>

#include <optional>
#include <string>

#include "cli/serve/entry/run_tool.hpp"
#include "cli/serve/mcp/mcp_server.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/mcp/parse_tool.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

// The arena-backed parse of vorn's own grammar: no tree is built before it.
cli::Result<vorn::Cli, cli::Error> parse(std::span<const std::string> args) { return vorn::try_parse_cli(args); }

// A successful parse always chose a subcommand.
int print_record(vorn::Cli& cli, cli::ToolOutput& output) {
  output.print(vorn::debug_text(*cli.command, /*pretty=*/true) + "\n");
  return 0;
}

// VORN_MCP=stdio: vorn's own server, whose tools each name the schema of
// their own record and say that a call only parses.
int serve_mcp(const cli::Program& program) {
  std::optional<cli::Command> storage;
  return cli::serve_mcp(vorn::mcp_tool(program.tree(storage)), STDIN_FILENO, STDOUT_FILENO);
}

// The tree, only for what needs it (completion, the descriptions, a call).
cli::Command declare() { return vorn::build_root_command(); }

constexpr cli::ParsedTool<vorn::Cli> vorn_tool{.tool = vorn::tool_info,
                                               .declare = declare,
                                               .parse = parse,
                                               .handle = print_record,
                                               .json = vorn::json_text,
                                               .mcp = serve_mcp,
                                               .descriptions = vorn::tool_descriptions};

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(vorn_tool, argc, argv); }
