// Calls of tools whose globals share names with nearer arguments
// (shadowed_globals_grammar.hpp): the reader takes a name for the nearest
// argument that has it, so a global's word whose name a nearer argument also
// takes is written after the global's own command, where the parse reads it
// for the global; and a command that shows its help without words counts
// only the words that stand after its name.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "shadowed_globals_grammar.hpp"

namespace {

// What one level's matches hold of `ids`: "id=value" for each given on the command line.
std::string given(const cli::Matches& matches, const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) {
    if (matches.source(id) != cli::ValueSource::CommandLine) continue;
    std::string value;
    for (const cli::Value& one : matches.values(id)) {
      if (const auto* flag = std::get_if<bool>(&one)) value = *flag ? "true" : "false";
      if (const auto* number = std::get_if<std::uint64_t>(&one)) value = std::to_string(*number);
      if (const auto* text = std::get_if<std::string>(&one)) value = *text;
    }
    out += " " + id + "=" + value;
  }
  return out;
}

// The command line a call becomes, then what the parse reads: the root's
// globals, then the values given at each level below; or the refusal, with
// the parameter it is placed at.
std::string outcome_of(const std::string& call) {
  const cli::Command root = shadowed::grammar();
  const cli::Result<cli::JsonValue, std::string> value = cli::read_json(call);
  if (!value) return "bad JSON";
  const cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "tool", *value);
  if (!argv) return "refused [" + argv.error().parameter.value_or("-") + "]";
  std::string out;
  for (const std::string& word : *argv) out += (out.empty() ? "" : " ") + word;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, *argv);
  if (!parsed) {
    const cli::CallError placed = cli::call_error(root, *argv, parsed.error());
    return out + " => " + std::string(cli::to_string(parsed.error().kind())) + " [" + placed.parameter.value_or("-") +
           "]";
  }
  out += " =>" + given(*parsed, {"all", "plain"});
  for (std::optional<cli::SubcommandMatch> sub = parsed->take_subcommand(); sub; sub = sub->matches.take_subcommand()) {
    out += " |" + given(sub->matches, {"skip", "target", "keep", "fancy", "whole", "name"});
  }
  return out;
}

TEST(JsonShadowedGlobals, AGlobalsWordIsReadForTheGlobal) {
  struct Case {
    std::string call;
    std::string outcome;
  };
  const std::vector<Case> cases = {
      // run's own --no-all takes a number: the root's negation goes before `run`.
      {R"({"tool":"run","arguments":{"all":false,"target":"a"}})", "tool --no-all run -- a => all=false | target=a"},
      {R"({"tool":"run","arguments":{"all":false,"skip":3,"target":"a"}})",
       "tool --no-all run --no-all=3 -- a => all=false | skip=3 target=a"},
      {R"({"tool":"run","arguments":{"all":true,"plain":"x","target":"a"}})",
       "tool run --all --plain=x -- a => all=true plain=x | target=a"},
      // show's own negations --no-all and --plain: both root globals' words go before `show`.
      {R"({"tool":"show","arguments":{"all":false,"keep":true,"plain":"x","fancy":false}})",
       "tool --no-all --plain=x show --keep --plain => all=false plain=x | keep=true fancy=false"},
      // ... and show, which wants words, has none after its name: its help.
      {R"({"tool":"show","arguments":{"all":false}})",
       "tool --no-all show => DisplayHelpOnMissingArgumentOrSubcommand [all]"},
      {R"({"tool":"show","arguments":{"plain":"x"}})",
       "tool --plain=x show => DisplayHelpOnMissingArgumentOrSubcommand [all]"},
      {R"({"tool":"show","arguments":{"all":true}})", "tool show --all => all=true |"},
      // group's global --no-all is nearer to item than the root's.
      {R"({"tool":"group_item","arguments":{"all":false,"whole":false,"name":"n"}})",
       "tool --no-all group item --name=n --no-all => all=false | whole=false | name=n"},
      {R"({"tool":"group_item","arguments":{"all":true}})", "tool group item --all => all=true | |"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.call), c.outcome) << c.call;
}

}  // namespace
