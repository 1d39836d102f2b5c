// The argument actions in the JSON modes, on the notes grammar: the
// grammar description's members, the tool parameters' schema entries, and
// tool calls turned into command lines that the parse reads back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "notes_grammar.hpp"

namespace {

using nlohmann::json;

// Checks the JSON side of the notes grammar in three stages: the description that `grammar_json`
// writes, the parameter schemas that `tools_json` writes, and the command lines that `to_argv`
// makes of tool calls. Small lookup helpers pick one argument, subcommand or tool out of the
// parsed output, giving JSON null when nothing matches. Expected values are written as JSON text
// and compared as parsed values, so member order and spacing do not matter. The last stage closes
// the loop by feeding each command line made from the notes grammar back to `cli::parse`.
json argument(const json& command, std::string_view id) {
  for (const json& arg : command["arguments"]) {
    if (arg["id"] == id) return arg;
  }
  return nullptr;
}

// Returns a copy, so the result can be handed on to `argument` or kept after the document is gone.
// A name that is not found gives null, and reading `arguments` from that null throws, which fails
// the test.
json subcommand(const json& command, std::string_view name) {
  for (const json& sub : command["subcommands"]) {
    if (sub["name"] == name) return sub;
  }
  return nullptr;
}

TEST(ArgActionsJson, TheGrammarDescriptionSaysWhatEachArgumentDeclares) {
  const std::vector<std::string_view> path{"notes"};
  const json root = json::parse(cli::grammar_json(notes::grammar(), path, 0));
  // The raw string needs the `json` delimiter because the help text ends in `)"`, which would
  // close a plain `R"(` literal early.
  const json verbose = json::parse(R"json({"id":"verbose","long":"verbose","short":"v",
    "positional_index":null,"kind":"u64","value_name":null,"default":"0","required":false,"repeatable":false,
    "trailing":false,"conflicts":[],"help":"Say more (repeat for more)","repeat":"count","global":true})json");
  // The whole object is compared, so an extra member fails as surely as a missing one. The default
  // is the string "0" here, while the tool schema gives the number 0.
  EXPECT_EQ(argument(root, "verbose"), verbose);
  EXPECT_EQ(argument(root, "color")["negation"], "no-color");
  EXPECT_EQ(argument(root, "color")["repeat"], "last_wins");
  EXPECT_EQ(root["after_help"], "Examples:\n  notes add buy milk --tag home\n  notes -vv list --all");
  // An undeclared long text is absent, not null, unlike `value_name` above, which is written as
  // null.
  EXPECT_FALSE(root.contains("long_about"));

  const json add = subcommand(root, "add");
  EXPECT_EQ(add["long_about"], std::string(notes::add_texts.long_about));
  const json text = argument(add, "text");
  EXPECT_EQ(text["repeatable"], true);
  EXPECT_EQ(text["trailing"], false);
  EXPECT_EQ(text["list"], true);
  const json tag = argument(add, "tag");
  EXPECT_EQ(tag["repeatable"], true);
  EXPECT_EQ(tag["repeat"], "collect");
  EXPECT_EQ(tag["delimiter"], ",");
  EXPECT_EQ(argument(add, "priority")["env"], "NOTES_PRIORITY");
  EXPECT_EQ(argument(add, "remind")["needs"], json::parse(R"(["due"])"));
  EXPECT_EQ(argument(add, "header")["heading"], "Network:");
  EXPECT_EQ(argument(subcommand(root, "rm"), "yes")["required_unless"], json::parse(R"(["dry_run"])"));
  // Arrays compare element by element, so this also fixes the order of the two rules.
  EXPECT_EQ(
      argument(subcommand(root, "list"), "sort")["defaults_if"],
      json::parse(R"([{"other":"format","when":"json","value":"id"},{"other":"all","when":null,"value":"age"}])"));
  // What a grammar does not declare is not written: the trailing list keeps its old members.
  EXPECT_FALSE(argument(subcommand(root, "tail"), "lines").contains("list"));
  // This also proves that `lines` was found: on a null result the absence check above would hold
  // by itself.
  EXPECT_EQ(argument(subcommand(root, "tail"), "lines")["repeatable"], true);
}

// The properties are copied out before the parsed document goes out of scope. An unknown tool
// gives null.
json parameters(std::string_view tool) {
  const json tools = json::parse(cli::tools_json(notes::grammar()));
  for (const json& entry : tools["tools"]) {
    if (entry["name"] == tool) return entry["parameters"]["properties"];
  }
  return nullptr;
}

TEST(ArgActionsJson, ToolParametersOfCollectedListedCountedAndNegatedArguments) {
  const json add = parameters("add");
  // Items hold no NUL and no lone surrogate, a collected option's no delimiter;
  // an optional parameter not given is left out (no null type).
  const json text = json::parse(R"({"description":"The words of the note","type":"array",
    "items":{"type":"string","pattern":"^(?:[^\\u0000\\ud800-\\udfff]|[\\ud800-\\udbff][\\udc00-\\udfff])*$"},"minItems":1})");
  // The comma joins the excluded characters because it is this option's delimiter. There is no
  // `minItems`, so an empty array is allowed, unlike for `text`.
  const json tag = json::parse(R"({"description":"A tag; several, or a,b","type":"array",
    "items":{"type":"string","pattern":"^(?:[^\\u0000\\ud800-\\udfff,]|[\\ud800-\\udbff][\\udc00-\\udfff])*$"}})");
  EXPECT_EQ(add["text"], text);
  EXPECT_EQ(add["tag"], tag);
  EXPECT_EQ(add["priority"]["default"], 1);
  // The root's global options are parameters of every tool below it.
  const json verbose_of_add = json::parse(R"json({"description":"Say more (repeat for more)","type":"integer",
    "minimum":0,"maximum":1000,"default":0})json");
  EXPECT_EQ(add["verbose"], verbose_of_add);
  EXPECT_EQ(parameters("list")["color"]["default"], true);

  // A leaf command with a counted and a negatable flag of its own.
  cli::Command root("t");
  root.add_subcommand("run")
      .add_arg(cli::Arg::counter("verbose").with_short('v'))
      .add_arg(cli::Arg::flag("color").with_negation("no-color").with_default("true"));
  // `run` is the only tool of this grammar, hence index 0.
  const json run = json::parse(cli::tools_json(root))["tools"][0]["parameters"]["properties"];
  const json verbose = json::parse(R"({"type":"integer","minimum":0,"maximum":1000,"default":0})");
  const json color = json::parse(R"({"type":"boolean","default":true})");
  EXPECT_EQ(run["verbose"], verbose);
  EXPECT_EQ(run["color"], color);
  // Gives the words joined by spaces, or the refusal. The result of `read_json` is used unchecked,
  // so every call passed here must be well-formed JSON.
  const auto argv = [&](const std::string& call) -> std::string {
    cli::Result<std::vector<std::string>, cli::CallError> words = cli::to_argv(root, "t", *cli::read_json(call));
    if (!words) return "refused: " + words.error().error.message();
    std::string out;
    for (const std::string& word : *words) out += (out.empty() ? "" : " ") + word;
    return out;
  };
  // A count becomes that many repeats of the flag, and false becomes the negation's word.
  EXPECT_EQ(argv(R"({"tool":"run","arguments":{"verbose":2,"color":false}})"), "t run --verbose --verbose --no-color");
  // A count of 0 writes no word, while true is written out even though it equals the default.
  EXPECT_EQ(argv(R"({"tool":"run","arguments":{"verbose":0,"color":true}})"), "t run --color");
  const std::string most = argv(R"({"tool":"run","arguments":{"verbose":1000}})");  // the schema's maximum
  std::size_t times = 0;
  // Each search starts one past the last hit, so every occurrence is counted once.
  for (std::size_t at = most.find("--verbose"); at != std::string::npos; at = most.find("--verbose", at + 1)) ++times;
  EXPECT_EQ(times, 1000U);
  // One past the maximum refuses the whole call; the count is not cut down to 1000.
  EXPECT_EQ(argv(R"({"tool":"run","arguments":{"verbose":1001}})"),
            "refused: the parameter 'verbose' takes a whole number from 0 to 1000, not 1001");
  EXPECT_EQ(argv(R"({"tool":"run","arguments":{"color":"no"}})"),
            "refused: the parameter 'color' takes a boolean, not string");
}

struct CallCase {
  std::string call;
  std::string outcome;  // the words to_argv gives, or its refusal
};

// Each stage that can fail has its own prefix or suffix, so a mismatch shows where the call
// stopped.
std::string argv_of(const std::string& call) {
  cli::Result<cli::JsonValue, std::string> value = cli::read_json(call);
  if (!value) return "bad JSON: " + value.error();
  cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(notes::grammar(), "notes", *value);
  if (!argv) return "refused: " + argv.error().error.message();
  std::string out;
  // Word borders are lost in the joined text: `--header=A: 1` is a single word holding a space.
  for (const std::string& word : *argv) out += (out.empty() ? "" : " ") + word;
  // The command line must parse.
  if (!cli::parse(notes::grammar(), *argv)) out += " (does not parse)";
  return out;
}

TEST(ArgActionsJson, ToolCallsBecomeCommandLinesThatParse) {
  // The first four calls give command lines, the others refusals. Positional values follow `--`,
  // so the text `-a` is not read as an option, and an empty `tag` array writes nothing.
  const std::vector<CallCase> cases = {
      {R"({"tool":"add","arguments":{"text":["a","b"],"tag":["x","y"],"priority":3,"header":["A: 1"]}})",
       "notes add --tag=x --tag=y --priority=3 --header=A: 1 -- a b"},
      {R"({"tool":"add","arguments":{"text":["-a"],"tag":[]}})", "notes add -- -a"},
      {R"({"tool":"list","arguments":{"format":"json","all":true}})", "notes list --format=json --all"},
      {R"({"tool":"list","arguments":{"verbose":2,"color":false}})", "notes list --verbose --verbose --no-color"},
      {R"({"tool":"add","arguments":{"text":["a"],"tag":["x,y"]}})",
       "refused: the parameter 'tag' takes items without ',', which would split them into several values"},
      {R"({"tool":"add","arguments":{"text":["a"],"tag":"x"}})",
       "refused: the parameter 'tag' takes an array, not string"},
      {R"({"tool":"add","arguments":{"text":["a"],"header":[null]}})",
       "refused: the parameter 'header' takes an array without null, not an array holding null"},
      {R"({"tool":"add","arguments":{"text":["a"],"priority":[1]}})",
       "refused: the parameter 'priority' takes a whole number from 0 to 4294967295, not array"},
  };
  // The call is printed on a mismatch, and the remaining cases still run.
  for (const CallCase& c : cases) EXPECT_EQ(argv_of(c.call), c.outcome) << c.call;
}

}  // namespace
