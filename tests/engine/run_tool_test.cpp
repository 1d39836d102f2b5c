// The parts of cli::run_tool that need no process of their own: the
// variables' names and reading, a tool's own parse erased into a ToolRun,
// and the output kept for the run. The entry as a program is tested in
// tests/run/ (every variable, contradictions, failed writes, out of memory).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/describe/error/catalogue.hpp"
#include "cli/serve/entry/program.hpp"
#include "cli/serve/entry/tool_variables.hpp"
#include "cli/serve/json_api/error_json.hpp"

namespace {

TEST(VariablePrefix, UpperCaseWithDashesAsUnderscores) {
  struct Case {
    const char* name;
    const char* prefix;
  };
  for (const Case& c : {Case{"vorn", "VORN_"}, Case{"crate", "CRATE_"}, Case{"my-tool", "MY_TOOL_"},
                        Case{"Fetch2", "FETCH2_"}, Case{"a-b-c", "A_B_C_"}}) {
    EXPECT_EQ(cli::variable_prefix(c.name), c.prefix) << c.name;
  }
}

TEST(ReadToolVariables, TakesTheToolsOwnAndNothingElse) {
  const char* environment[] = {"PATH=/bin",
                               "MY_TOOL_OUTPUT=json",
                               "MY_TOOL_DESCRIBE=",       // empty: as unset
                               "MY_TOOLS_CALL=json",      // another tool's
                               "MY_TOOL_COMPLETEX=bash",  // not one of the variables
                               "my_tool_MCP=stdio",       // names are upper case
                               "MY_TOOL_COMPLETE",        // no '=': not a variable
                               "MY_TOOL_CALL=json",
                               "MY_TOOL_CALL=other",  // the first wins, as getenv finds it
                               "XMY_TOOL_MCP=stdio",
                               "MY_TOOL_COMPLETE=",      // empty, and first: unset as getenv finds it ...
                               "MY_TOOL_COMPLETE=bash",  // ... whatever comes later
                               nullptr};
  const cli::ToolVariables variables = cli::read_tool_variables("my-tool", environment);
  EXPECT_EQ(variables.output, "json");
  EXPECT_EQ(variables.call, "json");
  EXPECT_FALSE(variables.describe.has_value());
  EXPECT_FALSE(variables.complete.has_value());
  EXPECT_FALSE(variables.mcp.has_value());
  EXPECT_TRUE(variables.any());
  EXPECT_TRUE(variables.json());
}

TEST(ReadToolVariables, NoneSet) {
  const char* environment[] = {"HOME=/root", "VORN=1", "VORN_=json", "VORN_OUTPUT=", "VORN_MCP=", "VORN_MAN=", nullptr};
  const cli::ToolVariables variables = cli::read_tool_variables("vorn", environment);
  EXPECT_FALSE(variables.any());
  EXPECT_FALSE(variables.json());
  EXPECT_FALSE(cli::read_tool_variables("vorn", nullptr).any());
}

TEST(ReadToolVariables, EachVariable) {
  const char* environment[] = {"VORN_COMPLETE=zsh",
                               "VORN_OUTPUT=yaml",
                               "VORN_DESCRIBE=tools",
                               "VORN_CALL=json",
                               "VORN_MCP=stdio",
                               "VORN_MAN=1",
                               nullptr};
  const cli::ToolVariables variables = cli::read_tool_variables("vorn", environment);
  EXPECT_EQ(variables.complete, "zsh");
  EXPECT_EQ(variables.output, "yaml");
  EXPECT_FALSE(variables.json());
  EXPECT_EQ(variables.describe, "tools");
  EXPECT_EQ(variables.call, "json");
  EXPECT_EQ(variables.mcp, "stdio");
  EXPECT_EQ(variables.man, "1");
}

// Every pair of variables, each set to a value it takes: the pairs that go
// together, and for the others the one named first. An output that is not
// JSON is refused before any pair.
TEST(RefusedVariables, EveryPair) {
  struct Case {
    const char* first;
    const char* second;
    const char* refused;  // "FIRST and SECOND", or "" when they go together
  };
  const Case cases[] = {
      {"OUTPUT", "DESCRIBE", ""},
      {"OUTPUT", "CALL", ""},
      {"COMPLETE", "OUTPUT", "COMPLETE and OUTPUT"},
      {"COMPLETE", "DESCRIBE", "COMPLETE and DESCRIBE"},
      {"COMPLETE", "CALL", "COMPLETE and CALL"},
      {"COMPLETE", "MCP", "COMPLETE and MCP"},
      {"COMPLETE", "MAN", "COMPLETE and MAN"},
      {"MCP", "OUTPUT", "MCP and OUTPUT"},
      {"MCP", "DESCRIBE", "MCP and DESCRIBE"},
      {"MCP", "CALL", "MCP and CALL"},
      {"MCP", "MAN", "MCP and MAN"},
      {"MAN", "OUTPUT", "MAN and OUTPUT"},
      {"MAN", "DESCRIBE", "MAN and DESCRIBE"},
      {"MAN", "CALL", "MAN and CALL"},
      {"DESCRIBE", "CALL", "DESCRIBE and CALL"},
  };
  const auto value_of = [](std::string_view suffix) -> std::string {
    if (suffix == "COMPLETE") return "bash";
    if (suffix == "MCP") return "stdio";
    if (suffix == "MAN") return "1";
    return "json";
  };
  for (const Case& c : cases) {
    // Both orders in the environment: the refusal names them in its own order.
    for (const bool swapped : {false, true}) {
      const std::string one = std::string("T_") + c.first + "=" + value_of(c.first);
      const std::string two = std::string("T_") + c.second + "=" + value_of(c.second);
      const char* environment[] = {swapped ? two.c_str() : one.c_str(), swapped ? one.c_str() : two.c_str(), nullptr};
      const std::optional<cli::RefusedVariables> refused =
          cli::refused_variables(cli::read_tool_variables("t", environment));
      const std::string said =
          refused ? std::string(refused->first) + " and " + std::string(refused->second) : std::string();
      EXPECT_EQ(said, c.refused) << c.first << " with " << c.second;
      if (refused) {
        EXPECT_EQ(refused->why, cli::RefusedVariables::Why::Contradiction);
        EXPECT_EQ(refused->kind, "invalid_environment");
      }
    }
  }
  const char* garbage[] = {"T_OUTPUT=yaml", "T_MCP=stdio", "T_COMPLETE=bash", nullptr};
  const std::optional<cli::RefusedVariables> refused = cli::refused_variables(cli::read_tool_variables("t", garbage));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->why, cli::RefusedVariables::Why::UnknownOutput);
  EXPECT_EQ(refused->first, "OUTPUT");
}

// A tool with a parse of its own: a number, its double printed or as JSON.
struct Number {
  int value;
};

cli::Result<Number, cli::Error> parse_number(std::span<const std::string> args) {
  if (args.size() != 2 || args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos) {
    return cli::Unexpected(cli::Error(cli::ErrorKind::InvalidValue, "not a number"));
  }
  return Number{std::stoi(args[1])};
}

int print_double(Number& number, cli::ToolOutput& output) {
  output.print(std::to_string(number.value * 2) + "\n");
  return number.value == 0 ? 1 : 0;
}

std::string number_json(const Number& number) { return "{\"value\":" + std::to_string(number.value) + "}"; }

constexpr cli::ParsedTool<Number> with_json{.parse = parse_number, .handle = print_double, .json = number_json};
constexpr cli::ParsedTool<Number> without_json{.parse = parse_number, .handle = print_double};

TEST(ToolRun, TheHandlerForTextTheJsonFormForJson) {
  struct Case {
    const cli::ParsedTool<Number>* tool;
    cli::OutputForm form;
    std::vector<std::string> args;
    int status;
    std::string printed;
  };
  const Case cases[] = {
      {&with_json, cli::OutputForm::Text, {"n", "21"}, 0, "42\n"},
      {&with_json, cli::OutputForm::Text, {"n", "0"}, 1, "0\n"},  // the handler's status
      {&with_json, cli::OutputForm::Json, {"n", "21"}, 0, "{\"value\":21}\n"},
      {&without_json, cli::OutputForm::Json, {"n", "21"}, 0, "42\n"},  // no JSON form: the handler
  };
  for (const Case& c : cases) {
    const cli::ToolRun run = cli::tool_run(*c.tool);
    cli::ToolOutput output;
    const cli::Result<int, cli::Error> status = run(c.args, c.form, output);
    ASSERT_TRUE(status.has_value()) << c.args[1];
    EXPECT_EQ(*status, c.status) << c.args[1];
    EXPECT_EQ(output.printed(), c.printed) << c.args[1];
    EXPECT_EQ(output.errors(), "");
  }
}

TEST(ToolRun, AFailedParseIsTheErrorAndPrintsNothing) {
  for (const cli::OutputForm form : {cli::OutputForm::Text, cli::OutputForm::Json}) {
    const cli::ToolRun run = cli::tool_run(with_json);
    cli::ToolOutput output;
    const std::vector<std::string> args{"n", "x"};
    const cli::Result<int, cli::Error> status = run(args, form, output);
    ASSERT_FALSE(status.has_value());
    EXPECT_EQ(status.error().kind(), cli::ErrorKind::InvalidValue);
    EXPECT_EQ(status.error().message(), "not a number");
    EXPECT_EQ(output.printed(), "");
  }
}

TEST(ToolOutput, KeepsEachStreamInOrder) {
  cli::ToolOutput output;
  output.print(std::string("first "));
  output.print_error("warning\n");
  output.print("second ");
  output.print(std::string_view("third\n"));
  EXPECT_EQ(output.printed(), "first second third\n");
  EXPECT_EQ(output.errors(), "warning\n");
}

// run_tool writes this object from a constant when memory has run out: it must be what error_json gives.
TEST(OutOfMemoryJson, TheConstantIsTheErrorsJsonForm) {
  EXPECT_EQ(cli::error_json(cli::errors::out_of_memory(), {}),
            "{\"kind\":\"out_of_memory\",\"message\":\"out of "
            "memory\",\"argument\":null,\"parameter\":null,\"word\":null,\"index\":null,"
            "\"suggestion\":null,\"tip\":null,\"usage\":null,\"exit_status\":71}");
  EXPECT_EQ(cli::errors::out_of_memory().exit_status(), 71);
}

}  // namespace

namespace {

// A records layer as the records layer gives one: here over Number, with a tree of one positional.
struct NumberRecords {
  using Root = Number;
  static constexpr cli::ToolInfo tool{.name = "n", .about = "Doubles a number", .version = "1.2.3"};
  static cli::Command declare() {
    cli::Command root("n");
    root.add_arg(cli::Arg::positional("value", "VALUE").with_required());
    return root;
  }
  static cli::Result<Number, cli::Error> parse(std::span<const std::string> args) { return parse_number(args); }
  static std::string json(const Number& number) { return number_json(number); }
  static std::string schema() { return R"({"type":"object"})"; }
};

TEST(RecordsProgram, PlugsTheLayersPartsIn) {
  constexpr cli::ParsedTool<Number> tool = cli::records_tool<NumberRecords>(print_double);
  const cli::Program program = cli::program_of(tool);
  EXPECT_EQ(program.tool.name, "n");
  EXPECT_EQ(program.tool.about, "Doubles a number");
  EXPECT_EQ(program.tool.version, "1.2.3");
  std::optional<cli::Command> storage;
  EXPECT_EQ(program.tree(storage).name(), "n");
  EXPECT_EQ(program.result_schema(), R"({"type":"object"})");
  const std::vector<std::string> args{"n", "4"};
  for (const auto& [form, printed] :
       {std::pair{cli::OutputForm::Text, "8\n"}, std::pair{cli::OutputForm::Json, "{\"value\":4}\n"}}) {
    cli::ToolOutput output;
    const cli::Result<int, cli::Error> status = program.run(args, form, output);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(output.printed(), printed);
  }
}

}  // namespace
