// The records layer on fields of every value kind and action
// (action_records.hpp): the arguments the field types and builders declare,
// lines that parse into the records (environment included) and lines that
// fail with their message, and the JSON record of each kind.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../support/outcome_table.hpp"
#include "action_records.hpp"
#include "cli/declare/arg.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/describe/help/usage.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "record_mirror.hpp"

namespace {

using action_records::Log;
using action_records::Push;
using action_records::Size;
using action_records::Sync;
using cli::record::args_of;

// What each builder and type declares, at compile time.
static_assert(args_of<Sync>[0].repeat == cli::Repeat::Count && args_of<Sync>[0].kind == cli::ValueKind::U64 &&
              args_of<Sync>[0].global && !args_of<Sync>[0].required);
static_assert(args_of<Sync>[1].negation == "no-color" && args_of<Sync>[1].global);
static_assert(args_of<Push>[0].list && !args_of<Push>[0].trailing && args_of<Push>[0].required);
static_assert(args_of<Push>[1].kind == cli::ValueKind::I32 && args_of<Push>[1].range.min.negative);
static_assert(args_of<Push>[2].kind == cli::ValueKind::F64 && args_of<Push>[2].range.max.present);
static_assert(args_of<Push>[3].choices.size() == 2);
static_assert(args_of<Push>[4].repeat == cli::Repeat::Collect && args_of<Push>[4].delimiter == ',');
static_assert(args_of<Push>[5].repeat == cli::Repeat::Collect && args_of<Push>[5].kind == cli::ValueKind::I64);
static_assert(args_of<Push>[6].kind == cli::ValueKind::Custom &&
              args_of<Push>[6].parse == &cli::detail::erased_parse<&cli::record::ValueForm<Size>::parse>);
static_assert(args_of<Push>[7].env == "SYNC_TOKEN" && args_of<Push>[8].needs.size() == 1);
static_assert(args_of<Push>[9].repeat == cli::Repeat::LastWins && args_of<Push>[9].defaults_if.size() == 1);
static_assert(args_of<Log>[1].trailing && !args_of<Log>[1].list);

TEST(ActionRecordGrammar, MirrorsTheRecords) {
  EXPECT_EQ(record_mirror::differences<Sync>(cli::record::build_command<Sync>()), record_mirror::Problems{});
}

// The help of a records-declared command shows what each builder declared:
// a list, ranges, possible values with their help, an environment variable,
// a heading, and the global arguments of the root.
TEST(ActionRecordGrammar, HelpOfASubcommand) {
  const std::vector<std::string> line = {"sync", "push", "--help"};
  const auto result = cli::record::parse_record<Sync>(line, cli::RenderOptions{.width = 100});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(), R"(Send files

Usage: sync push [OPTIONS] <FILES>...

Arguments:
  <FILES>...               What to send

Options:
      --nice <N>           [default: 0] [range: -20 to 19]
      --ratio <F>          Share to keep [range: 0 to 1]
      --mode <MODE>        [default: safe]

                           Possible values:
                           - fast: Skip the checks
                           - safe: Check every file
      --tag <TAG>...
      --skip <N>...        Offsets to leave out
      --limit <SIZE>       At most this much
      --force
      --format <F>         [default: text]
  -v, --verbose            Say more
      --color, --no-color  [default: true]
  -h, --help               Print help

Auth:
      --token <TOKEN>      [env: SYNC_TOKEN]
)");
}

// The environment a parse sees: set by each case.
std::map<std::string, std::string, std::less<>>& environment() {
  static std::map<std::string, std::string, std::less<>> variables;
  return variables;
}
std::optional<std::string> test_environment(std::string_view name) {
  const auto it = environment().find(name);
  if (it == environment().end()) return std::nullopt;
  return it->second;
}

cli::Result<Sync, cli::Error> parse(const std::vector<std::string>& line,
                                    const std::map<std::string, std::string, std::less<>>& variables = {}) {
  environment() = variables;
  cli::ParseOptions options;
  options.environment = test_environment;
  return cli::record::parse_record<Sync>(line, options);
}

// A push of `files` with every other field at its default.
Push push(std::vector<std::string> files) {
  Push record;
  record.files = std::move(files);
  record.mode = "safe";
  record.format = "text";
  return record;
}

struct Success {
  std::vector<std::string> line;
  std::map<std::string, std::string, std::less<>> variables;
  Sync record;
};

TEST(ActionRecordConversion, LinesThatParse) {
  Push tagged = push({"a", "b"});
  tagged.tag = {"x", "y", "z"};
  Push numbers = push({"a"});
  numbers.nice = -20;
  numbers.ratio = 0.25;
  numbers.skip = {-3, 4};
  numbers.limit = Size{2048};
  Push tokened = push({"a"});
  tokened.token = "t";
  tokened.force = true;
  Push last = push({"a"});
  last.format = "json";
  last.mode = "fast";
  Push fast = push({"a"});
  fast.mode = "fast";
  fast.format = "json";
  const std::vector<Success> cases = {
      {{"sync", "push", "a"}, {}, {.command = push({"a"})}},
      // Global arguments after the subcommand, counts added up, options among the list's words.
      {{"sync", "-vv", "push", "a", "--tag", "x,y", "b", "--tag", "z", "-v", "--no-color"},
       {},
       {.verbose = 3, .color = false, .command = tagged}},
      {{"sync", "--no-color", "push", "a", "--color"}, {}, {.command = push({"a"})}},
      // Negative numbers as values of the signed and floating kinds; the tool's own type.
      {{"sync", "push", "a", "--nice", "-20", "--ratio", "0.25", "--skip", "-3", "--skip=4", "--limit", "2k"},
       {},
       {.command = numbers}},
      // The environment stands in for a value not given.
      {{"sync", "push", "a", "--force"}, {{"SYNC_TOKEN", "t"}}, {.command = tokened}},
      {{"sync", "push", "a", "--format", "text", "--mode", "fast", "--format", "json"}, {}, {.command = last}},
      // A default that depends on another argument's value.
      {{"sync", "push", "a", "--mode", "fast"}, {}, {.command = fast}},
      // A trailing list takes every later word, options included.
      {{"sync", "log", "--since", "-2", "x", "--since", "3"},
       {},
       {.command = Log{.since = -2, .lines = {"x", "--since", "3"}}}},
      {{"sync", "log"}, {}, {.command = Log{}}},
  };
  for (const Success& c : cases) {
    SCOPED_TRACE(c.line.back());
    const cli::Result<Sync, cli::Error> result = parse(c.line, c.variables);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_TRUE(*result == c.record) << cli::record::record_json(*result);
  }
}

// The error's kind, message and tip, then on a line of its own the usage
// line of the command the error is placed at.
std::string failure_and_usage(const std::vector<std::string>& line) {
  const cli::Result<Sync, cli::Error> result = parse(line);
  if (result) return "parsed: " + cli::record::record_json(*result);
  const cli::Error& error = result.error();
  return test_support::error_outcome(error) + "\n" +
         (error.usage() ? cli::layout_usage(*error.usage(), {}) : "no usage");
}

TEST(ActionRecordConversion, LinesThatFail) {
  test_support::expect_outcomes(
      {{{"sync", "push"},
        "MissingRequiredArgument: the following required argument was not provided: <FILES>...\nUsage: sync push "
        "[OPTIONS] <FILES>..."},
       {{"sync", "push", "a", "--nice", "20"},
        "InvalidValue: invalid value '20' for '--nice <N>': the number is too large (at most 19)\nUsage: sync push "
        "[OPTIONS] <FILES>..."},
       {{"sync", "push", "a", "--ratio", "1.5"},
        "InvalidValue: invalid value '1.5' for '--ratio <F>': the number is too large (at most 1)\nUsage: sync push "
        "[OPTIONS] <FILES>..."},
       {{"sync", "push", "a", "--mode", "fats"},
        "InvalidValue: invalid value 'fats' for '--mode <MODE>': expected one of fast, safe (tip: a similar value "
        "exists: 'fast')\nUsage: sync push [OPTIONS] <FILES>..."},
       // The tool's own parse function refuses, worded as the engine's own, at the command that declares it.
       {{"sync", "push", "a", "--limit", "3q"},
        "InvalidValue: invalid value '3q' for '--limit <SIZE>': expected a size such as 512, 2k or 1M\nUsage: sync "
        "push [OPTIONS] <FILES>..."},
       {{"sync", "push", "a", "--force"},
        "MissingRequiredArgument: the argument '--force' requires '--token <TOKEN>', which was not provided\nUsage: "
        "sync push [OPTIONS] <FILES>..."},
       {{"sync", "push", "a", "--nice", "1", "--nice", "2"},
        "ArgumentConflict: the argument '--nice <N>' cannot be used multiple times\nUsage: sync push [OPTIONS] "
        "<FILES>..."},
       // Only a word shaped like a negative number is taken as a value.
       {{"sync", "log", "--since", "-x"},
        "InvalidValue: a value is required for '--since <N>' but none was supplied\nUsage: sync log [OPTIONS] "
        "[LINES]..."}},
      failure_and_usage);
}

// Each kind in its JSON form: signed and floating numbers, lists of numbers,
// the tool's own type by its ValueForm row, a count.
TEST(ActionRecordJson, EachKindInItsForm) {
  const std::vector<std::pair<std::vector<std::string>, std::string_view>> cases = {
      {{"sync", "-vvv", "push", "a", "--nice", "-20", "--ratio", "0.25", "--skip", "-3", "--skip", "4", "--limit", "1M",
        "--tag", "p,q"},
       R"({"verbose":3,"color":true,"command":{"Push":{"files":["a"],"nice":-20,"ratio":0.25,"mode":"safe",)"
       R"("tag":["p","q"],"skip":[-3,4],"limit":1048576,"token":null,"force":false,"format":"text"}}})"},
      {{"sync", "--no-color", "log", "--since", "-9223372036854775808", "x", "-x"},
       R"({"verbose":0,"color":false,"command":{"Log":{"since":-9223372036854775808,"lines":["x","-x"]}}})"},
  };
  for (const auto& [line, json] : cases) {
    SCOPED_TRACE(line.back());
    const cli::Result<Sync, cli::Error> result = parse(line);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(cli::record::record_json(*result), json);
  }
}

}  // namespace
