// toy-tool: the smallest tool on cli::run_tool, for the tests of the entry
// (tests/run/CMakeLists.txt). Its name has a '-', so its variables are
// TOY_TOOL_COMPLETE, TOY_TOOL_OUTPUT, TOY_TOOL_DESCRIBE, TOY_TOOL_CALL and
// TOY_TOOL_MCP.
//
//   toy-tool greet <NAME> [--times N]   prints "hello NAME" N times
//   toy-tool fail                       prints on both streams, exits 3
//   toy-tool hog                        runs out of memory

#include <new>
#include <string>

#include "cli/cli.hpp"

namespace {

cli::Command declare_toy() {
  using cli::Arg;
  cli::Command root("toy-tool");
  root.with_about("A tool to test the entry with").with_version("0.1.0").with_subcommand_required();
  root.add_subcommand("greet")
      .with_about("Say hello")
      .add_arg(Arg::positional("name", "NAME").with_required().with_help("Whom to greet"))
      .add_arg(Arg::option("times", "N").with_kind(cli::ValueKind::U32).with_default("1").with_help("How often"));
  root.add_subcommand("fail").with_about("Print on both streams and fail");
  root.add_subcommand("hog").with_about("Run out of memory");
  return root;
}

int handle(cli::Matches& matches, cli::ToolOutput& output) {
  std::optional<cli::SubcommandMatch> command = matches.take_subcommand();
  if (command->name == "greet") {
    const std::string name = *command->matches.take_one<std::string>("name");
    const std::uint32_t times = *command->matches.take_one<std::uint32_t>("times");
    for (std::uint32_t i = 0; i < times; ++i) output.print("hello " + name + "\n");
    return 0;
  }
  if (command->name == "fail") {
    output.print("partial result\n");
    output.print_error("toy-tool: something failed\n");
    return 3;
  }
  throw std::bad_alloc();  // hog: as an allocation that fails in a handler
}

// The MCP server's place: reports what it was handed, so that the tests see
// the hook reached with the tool's tree and its run.
int serve_mcp(const cli::Program& program) {
  std::optional<cli::Command> storage;
  const std::size_t tools = cli::tools_of(program.tree(storage)).size();
  cli::ToolOutput output;
  const std::string call[] = {std::string(program.tool.name), "greet", "mcp"};
  const cli::Result<int, cli::Error> status = program.run(call, cli::OutputForm::Text, output);
  const std::string line = "mcp: " + std::to_string(tools) + " tools; greet gives " + output.printed();
  return cli::emit(1, line, program.tool.name) != 0 || !status ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Command root = declare_toy();
  const cli::MatchesHandler handler = handle;
  const cli::Program program{
      .tool = cli::tool_info(root),
      .root = &root,
      .run = cli::matches_run(root, handler),
      .mcp = serve_mcp,
      .man_page = cli::serve_man_page,
  };
  return cli::run_tool(program, argc, argv);
}
