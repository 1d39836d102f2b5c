// The JSON modes of a grammar with globals two levels above its tools
// (fleet_grammar.hpp): the tools' parameters take the globals of every
// command above, lists with possible values say so per item, and calls
// become command lines that the parse reads back to the same values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "fleet_grammar.hpp"

namespace {

using nlohmann::json;

json tool(std::string_view name) {
  const json tools = json::parse(cli::tools_json(fleet::grammar()));
  for (const json& entry : tools["tools"]) {
    if (entry["name"] == name) return entry;
  }
  return nullptr;
}

// The parameter names in the order the description writes them.
std::vector<std::string> parameter_order(std::string_view name) {
  std::vector<std::string> names;
  const nlohmann::ordered_json tools = nlohmann::ordered_json::parse(cli::tools_json(fleet::grammar()));
  for (const auto& entry : tools["tools"]) {
    if (entry["name"] != name) continue;
    for (const auto& [parameter, schema] : entry["parameters"]["properties"].items()) names.push_back(parameter);
  }
  return names;
}

// Each tool takes its own arguments, then the globals of the root and of
// every command between; one two levels down requires none of them but is
// held to the conflict between two of the root's.
TEST(FleetJson, ToolsTwoLevelsDownTakeTheGlobalsOfEveryCommandAbove) {
  EXPECT_THAT(parameter_order("fleet_move"),
              testing::ElementsAre("ship", "dx", "keel", "speed", "verbose", "quiet", "log", "dir", "dry_run"));
  EXPECT_THAT(parameter_order("fleet_shift"),
              testing::ElementsAre("once", "delta", "verbose", "quiet", "log", "dir", "dry_run"));
  EXPECT_THAT(parameter_order("port"), testing::ElementsAre("name", "berth", "verbose", "quiet", "log"));
  const json move = tool("fleet_move")["parameters"];
  EXPECT_EQ(move["required"], json::parse(R"(["ship","dx"])"));
  // A count of 0 puts no word on the command line, so only 1 or more conflicts.
  EXPECT_EQ(move["allOf"],
            json::parse(R"([{"not":{"allOf":[{"required":["quiet"],"properties":{"quiet":{"const":true}}},
    {"required":["verbose"],"properties":{"verbose":{"minimum":1}}}]}}])"));
  EXPECT_EQ(move["properties"]["dir"], json::parse(R"({"description":"The log folder","type":"string",
    "pattern":"^(?:[^\\u0000\\ud800-\\udfff]|[\\ud800-\\udbff][\\udc00-\\udfff])*$","minLength":1})"));
  EXPECT_EQ(move["properties"]["keel"], json::parse(R"({"description":"Keel depth, in metres",
    "type":"number","minimum":-50,"maximum":-0.5})"));
}

// An item of a collected option, a trailing positional or a list has the
// schema of its kind: its possible values, its range, never null.
TEST(FleetJson, ListItemsCarryTheirKindsSchema) {
  const json tag = tool("fleet_tag")["parameters"]["properties"];
  EXPECT_EQ(tag["kind"], json::parse(R"({"description":"What the load is","type":"array",
    "items":{"type":"string","enum":["cargo","crew","fuel"]}})"));
  EXPECT_EQ(tag["deck"], json::parse(R"({"description":"Where it lies","type":"array",
    "items":{"type":"string","enum":["low","mid","high"]},"minItems":1})"));
  EXPECT_EQ(tag["log"]["items"], json::parse(R"({"type":"string","enum":["net","disk","ui"]})"));
  EXPECT_EQ(tool("fleet_shift")["parameters"]["properties"]["delta"],
            json::parse(R"({"description":"Places","type":"array",
    "items":{"type":"integer","minimum":-2147483648,"maximum":2147483647},"minItems":1})"));

  // The grammar description lists the possible values of the list as of any argument.
  const std::vector<std::string_view> path{"ship", "fleet", "tag"};
  const cli::Command root = fleet::grammar();
  const cli::Command& tag_command = *root.find_subcommand("fleet")->find_subcommand("tag");
  const json described = json::parse(cli::grammar_json(tag_command, path, 2));
  for (const json& arg : described["arguments"]) {
    if (arg["id"] == "deck") {
      EXPECT_EQ(arg["choices"], json::parse(R"([{"value":"low","help":""},{"value":"mid","help":""},
        {"value":"high","help":""}])"));
    }
  }
}

// The command line a call becomes and what the parse makes of it: the values
// of each level, or the parse's refusal and the parameter it is placed at.
std::string outcome_of(const std::string& call) {
  const cli::Command root = fleet::grammar();
  cli::Result<cli::JsonValue, std::string> value = cli::read_json(call);
  if (!value) return "bad JSON: " + value.error();
  cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "ship", *value);
  if (!argv) return "refused: " + argv.error().error.message();
  std::string out;
  for (const std::string& word : *argv) out += (out.empty() ? "" : " ") + word;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, *argv);
  if (!parsed) {
    const cli::CallError placed = cli::call_error(root, *argv, parsed.error());
    return out + " => " + parsed.error().message() + " [" + placed.parameter.value_or("-") + "]";
  }
  std::optional<cli::SubcommandMatch> sub = parsed->take_subcommand();
  out += " => verbose=" + std::to_string(parsed->take_one<std::uint64_t>("verbose").value_or(0));
  if (auto logs = parsed->take_all("log")) out += " log=" + std::to_string(logs->size());
  if (sub->name != "fleet") return out;
  if (sub->matches.take_one<bool>("dry_run").value_or(false)) out += " dry_run";
  if (auto dir = sub->matches.take_one<std::filesystem::path>("dir")) out += " dir=" + dir->string();
  return out;
}

TEST(FleetJson, CallsGiveTheGlobalsOfEveryLevelAbove) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"tool":"fleet_move","arguments":{"ship":"hms","dx":-3,"keel":-2.5,"verbose":2,"log":["net"],
          "dir":"logs","dry_run":true}})",
       "ship fleet move --verbose --verbose --log=net --dir=logs --dry-run -- hms -3 -2.5 => verbose=2 log=1 dry_run "
       "dir=logs"},
      {R"({"tool":"fleet_shift","arguments":{"delta":[-1,2],"once":true,"quiet":true}})",
       "ship fleet shift --once --quiet -- -1 2 => verbose=0"},
      {R"({"tool":"port","arguments":{"name":"x","verbose":0,"quiet":true}})", "ship port --quiet -- x => verbose=0"},
      {R"({"tool":"port","arguments":{"name":"x","dir":"logs"}})", "refused: the tool 'port' has no parameter 'dir'"},
      {R"({"tool":"fleet_tag","arguments":{"ship":"a","deck":["attic"]}})",
       "ship fleet tag -- a attic => invalid value 'attic' for '<DECK>...': expected one of low, mid, high [deck]"},
      {R"({"tool":"fleet_tag","arguments":{"ship":"a","deck":["low"],"log":["wood"]}})",
       "ship fleet tag --log=wood -- a low => invalid value 'wood' for '--log <TOPIC>': expected one of net, disk, "
       "ui [log]"},
      {R"({"tool":"fleet_move","arguments":{"ship":"a","dx":1,"quiet":true,"verbose":1}})",
       "ship fleet move --verbose --quiet -- a 1 => the argument '--quiet' cannot be used with '--verbose' [quiet]"},
      {R"({"tool":"fleet_shift","arguments":{"delta":["2"]}})",
       "refused: the parameter 'delta' takes a whole number from -2147483648 to 2147483647, not string"},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(outcome_of(call), expected) << call;
}

}  // namespace
