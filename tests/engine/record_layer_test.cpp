// The records layer as the one entry runs it (cli::record::Layer through
// cli::records_tool): the record's JSON form under OutputForm::Json, the
// handler otherwise, the schema the program gives, and errors handed back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/record/layer.hpp"
#include "cli/record/schema.hpp"
#include "cli/serve/entry/program.hpp"
#include "cli/serve/entry/tool_output.hpp"
#include "toy_records.hpp"

namespace {

// The id is only compared as text here, through the schema built from these same values.
constexpr cli::record::SchemaText notes_text{.id = "https://notes.invalid/s", .title = "notes", .description = "d"};
using NotesLayer = cli::record::Layer<toy_records::Notes, notes_text>;
// Checked first so that a layer lacking a part records_tool needs is reported here rather than
// deep inside its template.
static_assert(cli::RecordsLayer<NotesLayer>);

// Each outcome has its own text and status, so the test can tell the handler's output from the
// JSON form and see its status come through unchanged.
int print_kind(toy_records::Notes& notes, cli::ToolOutput& output) {
  output.print(std::holds_alternative<toy_records::List>(notes.command) ? "list\n" : "other\n");
  return std::holds_alternative<toy_records::List>(notes.command) ? 0 : 4;
}

TEST(RecordLayer, RunsThroughTheEntry) {
  // Being constexpr, this also proves that layer and handler can be joined at compile time.
  constexpr cli::ParsedTool<toy_records::Notes> tool = cli::records_tool<NotesLayer>(print_kind);
  const cli::Program program = cli::program_of(tool);
  EXPECT_EQ(program.tool.name, "notes") << "who the tool is comes from the root record";
  // The test owns the storage handed to tree(), so it outlives the lookup in the returned tree.
  std::optional<cli::Command> storage;
  EXPECT_EQ(program.tree(storage).find_subcommand("remote")->name(), "remote");
  EXPECT_EQ(program.result_schema(), cli::record::record_schema<toy_records::Notes>(notes_text));

  const std::vector<std::string> list = {"notes", "list", "--all"};
  cli::ToolOutput text;
  EXPECT_EQ(*program.run(list, cli::OutputForm::Text, text), 0);
  EXPECT_EQ(text.printed(), "list\n");
  cli::ToolOutput json;
  // The handler would have printed "list\n"; getting the record alone shows that it is bypassed.
  // The limit of 10 is not on the line and comes from the declared default.
  EXPECT_EQ(*program.run(list, cli::OutputForm::Json, json), 0);
  EXPECT_EQ(json.printed(), R"({"verbose":false,"command":{"List":{"limit":10,"all":true,"done":false}}})"
                            "\n");

  const std::vector<std::string> add = {"notes", "add", "x"};
  cli::ToolOutput other;
  EXPECT_EQ(*program.run(add, cli::OutputForm::Text, other), 4);  // the handler's status

  const std::vector<std::string> wrong = {"notes", "list", "--limit", "many"};
  cli::ToolOutput none;
  // The word "many" is no number, so parsing fails before the handler runs. That is why the output
  // stays empty below.
  const cli::Result<int, cli::Error> refused = program.run(wrong, cli::OutputForm::Text, none);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), cli::ErrorKind::InvalidValue);
  EXPECT_EQ(none.printed(), "");
}

}  // namespace
