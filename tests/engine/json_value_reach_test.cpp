// Declarations that reach past what a call can write or the parse can take:
// a range wider than its kind, numbers among the possible values written
// otherwise than a call writes them, and a possible value that is no UTF-8.
// The tools' parameters' schema holds each parameter to what the parse
// takes, and a call that the schema accepts becomes a command line the
// parse reads.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/settings/config_schema.hpp"

namespace {

using nlohmann::json;

constexpr cli::Choice levels[] = {{"+7", ""}, {"-0", ""}, {"010", ""}};
constexpr cli::Choice scales[] = {{"0.5", ""}, {"1E1", ""}};
constexpr cli::Choice places[] = {{"\xff", ""}, {"out", ""}};
constexpr cli::Choice tags[] = {{"a,b", ""}, {"c", ""}};

cli::Command grammar() {
  using cli::Arg;
  using cli::ValueKind;
  cli::Command root("reach");
  cli::Command& run = root.add_subcommand("run");
  run.add_arg(Arg::option("count", "N").with_kind(ValueKind::U32).with_range(-5, 10'000'000'000));
  run.add_arg(Arg::option("offset", "O").with_kind(ValueKind::I64));
  run.add_arg(Arg::option("level", "L").with_kind(ValueKind::I64).with_choices(levels));
  run.add_arg(Arg::option("scale", "S").with_kind(ValueKind::F64).with_choices(scales));
  run.add_arg(Arg::option("place", "P").with_kind(ValueKind::Path).with_choices(places));
  run.add_arg(Arg::option("tag", "T").with_choices(tags).with_collect(','));
  return root;
}

json parameter(std::string_view id) {
  return json::parse(cli::tools_json(grammar()))["tools"][0]["parameters"]["properties"][std::string(id)];
}

// The command line of a call of `run`, or the refusal's parameter.
std::string command_line(const std::string& arguments) {
  const cli::Command root = grammar();
  const cli::Result<cli::JsonValue, std::string> call =
      cli::read_json(R"({"tool":"run","arguments":)" + arguments + "}");
  if (!call) return "no JSON";
  const cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "reach", *call);
  if (!argv) return "refused: " + argv.error().parameter.value_or("?");
  std::string out;
  for (const std::string& word : *argv) out += (out.empty() ? "" : " ") + word;
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, *argv);
  return parsed ? out : out + " (the parse refuses it)";
}

TEST(JsonValueReach, TheSchemaEndsWhereTheKindEnds) {
  const json count = parameter("count");
  EXPECT_EQ(count["minimum"], 0);
  EXPECT_EQ(count["maximum"], 4294967295U);
  const json offset = parameter("offset");
  // An i64 is bounded where every JSON reader still reads a whole number exactly.
  EXPECT_EQ(offset["minimum"], json::parse("-9007199254740991"));
  EXPECT_EQ(offset["maximum"], json::parse("9007199254740991"));
}

// A config file's number is read as the kind reads it too: its schema's
// bounds are the declared range cut to the kind, the kind's own where none is
// declared.
TEST(JsonValueReach, TheConfigSchemaEndsWhereTheKindEnds) {
  const json run = json::parse(cli::config_schema(grammar()))["properties"]["run"]["properties"];
  const json count = run["count"]["allOf"][0];
  EXPECT_EQ(count["minimum"], 0);
  EXPECT_EQ(count["maximum"], 4294967295U);
  const json offset = run["offset"]["allOf"][0];
  EXPECT_EQ(offset["minimum"], json::parse("-9223372036854775808"));
  EXPECT_EQ(offset["maximum"], json::parse("9223372036854775807"));
}

TEST(JsonValueReach, NumbersAmongPossibleValuesAreComparedByValue) {
  EXPECT_EQ(parameter("level")["enum"], json::parse("[7,0,10]"));
  EXPECT_EQ(parameter("scale")["enum"], json::parse("[0.5,10]"));
  struct Case {
    std::string arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {R"({"level":7})", "reach run --level=+7"},
      {R"({"level":7.0})", "reach run --level=+7"},
      {R"({"level":0})", "reach run --level=-0"},
      {R"({"level":1e1})", "reach run --level=010"},
      {R"({"level":8})", "reach run --level=8 (the parse refuses it)"},
      {R"({"scale":5e-1})", "reach run --scale=0.5"},
      {R"({"scale":10})", "reach run --scale=1E1"},
      {R"({"scale":10.5})", "reach run --scale=10.5 (the parse refuses it)"},
  };
  for (const Case& c : cases) EXPECT_EQ(command_line(c.arguments), c.line) << c.arguments;
}

TEST(JsonValueReach, APossibleValueNoCallCanGiveIsLeftOutOfTheEnum) {
  EXPECT_EQ(parameter("place")["enum"], json::parse(R"(["out"])"));       // no UTF-8
  EXPECT_EQ(parameter("tag")["items"]["enum"], json::parse(R"(["c"])"));  // split at its delimiter
  EXPECT_EQ(command_line(R"({"tag":["a,b"]})"), "refused: tag");
}

}  // namespace
