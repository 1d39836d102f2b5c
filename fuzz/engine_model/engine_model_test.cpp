// The engine model against lines whose outcome the reading rules decide, on
// one grammar written out by hand, so that a fault of the model shows up in
// the suite and not only as a fuzzer's false alarm.

#include "engine_model/engine_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/check/definition_check.hpp"
#include "engine_model/drawn_grammar.hpp"

namespace {

using engine_model::ArgSpec;
using engine_model::CommandSpec;
using engine_model::Kind;

// tool [-m|--name TEXT] [-a|--all] [-c|--count U32, default +007] <COMMAND>   version 1.0
//   run (alias r) [-x] <P0 u64> [P1 text]...     -x conflicts with P1
//   list [--path PATH] [--all-items]             at most one of the two; nothing after it shows help
CommandSpec grammar() {
  CommandSpec root;
  root.name = "tool";
  root.version = "1.0";
  root.subcommand_required = true;
  root.args = {
      ArgSpec{.id = "o0", .long_name = "name", .short_name = 'm', .kind = Kind::Text},
      ArgSpec{.id = "o1", .long_name = "all", .short_name = 'a', .kind = Kind::Flag},
      ArgSpec{.id = "o2", .long_name = "count", .short_name = 'c', .kind = Kind::U32, .default_value = "+007"},
  };
  CommandSpec run;
  run.name = "run";
  run.aliases = {"r"};
  run.args = {
      ArgSpec{.id = "o0", .short_name = 'x', .kind = Kind::Flag, .conflicts = {"p1"}},
      ArgSpec{.id = "p0", .kind = Kind::U64, .required = true},
      ArgSpec{.id = "p1", .kind = Kind::Text, .trailing = true},
  };
  CommandSpec list;
  list.name = "list";
  list.arg_required_else_help = true;
  list.args = {
      ArgSpec{.id = "o0", .long_name = "path", .kind = Kind::Path},
      ArgSpec{.id = "o1", .long_name = "all-items", .kind = Kind::Flag},
  };
  list.groups = {engine_model::GroupSpec{.id = "g", .members = {"o0", "o1"}, .multiple = false}};
  root.subcommands = {run, list};
  return root;
}

// "InvalidValue", or the values level by level: "tool o0=[] o1=[false] o2=[7] | run o0=[true] ...".
std::string outcome(const CommandSpec& spec, const std::vector<std::string>& words) {
  const engine_model::Prediction p = engine_model::predict(spec, words);
  if (p.error) return std::string(cli::to_string(*p.error));
  std::string out;
  for (const engine_model::LevelValues& level : p.levels) {
    if (!out.empty()) out += " | ";
    out += level.command;
    for (const auto& [id, values] : level.values) {
      out += " " + id + "=[";
      for (std::size_t n = 0; n < values.size(); ++n) out += (n > 0 ? "," : "") + values[n];
      out += "]";
    }
  }
  return out;
}

TEST(engine_model, the_hand_written_grammar_passes_the_definition_checks) {
  const CommandSpec spec = grammar();
  EXPECT_EQ(cli::definition_problems(engine_model::declare(spec)), std::vector<std::string>{});
}

TEST(engine_model, predicts_the_lines_that_succeed) {
  const CommandSpec spec = grammar();
  const std::string root_defaults = "tool o0=[] o1=[false] o2=[7]";
  const struct {
    std::vector<std::string> words;
    std::string expected;
  } lines[] = {
      {{"tool", "run", "5"}, root_defaults + " | run o0=[false] p0=[5] p1=[]"},
      {{"tool", "r", "+05", "a", "--x", "-"}, root_defaults + " | run o0=[false] p0=[5] p1=[a,--x,-]"},
      {{"tool", "-am=v", "run", "-x", "1"}, "tool o0=[v] o1=[true] o2=[7] | run o0=[true] p0=[1] p1=[]"},
      {{"tool", "-c", "9", "--name", "-", "run", "--", "3", "-x"},
       "tool o0=[-] o1=[false] o2=[9] | run o0=[false] p0=[3] p1=[-x]"},
      {{"tool", "--name=a=b", "-c=0", "list", "--path", "p"},
       "tool o0=[a=b] o1=[false] o2=[0] | list o0=[p] o1=[false]"},
      {{"tool", "-mx", "list", "--all-items"}, "tool o0=[x] o1=[false] o2=[7] | list o0=[] o1=[true]"},
  };
  for (const auto& line : lines) EXPECT_EQ(outcome(spec, line.words), line.expected) << line.words.back();
}

TEST(engine_model, predicts_the_lines_that_fail) {
  const CommandSpec spec = grammar();
  const struct {
    std::vector<std::string> words;
    std::string expected;
  } lines[] = {
      {{"tool"}, "MissingSubcommand"},
      {{"tool", "list"}, "DisplayHelpOnMissingArgumentOrSubcommand"},
      {{"tool", "run"}, "MissingRequiredArgument"},
      {{"tool", "run", "-3"}, "UnknownArgument"},
      {{"tool", "run", "x"}, "InvalidValue"},
      {{"tool", "run", "18446744073709551616"}, "InvalidValue"},
      {{"tool", "-c", "4294967296", "run", "1"}, "InvalidValue"},
      {{"tool", "-c", "-1", "run", "1"}, "InvalidValue"},
      {{"tool", "--name"}, "InvalidValue"},
      {{"tool", "--name", "\xff", "run", "1"}, "InvalidUtf8"},
      {{"tool", "list", "--path="}, "InvalidValue"},
      {{"tool", "-a", "--all"}, "ArgumentConflict"},
      {{"tool", "run", "-x", "1", "more"}, "ArgumentConflict"},
      {{"tool", "list", "--path", "p", "--all-items"}, "ArgumentConflict"},
      {{"tool", "--all=1"}, "UnexpectedValue"},
      {{"tool", "--help=1"}, "UnexpectedValue"},
      {{"tool", "list", "extra"}, "UnexpectedValue"},
      {{"tool", "stop"}, "UnknownSubcommand"},
      {{"tool", "help", "run", "x"}, "UnknownSubcommand"},
      {{"tool", "help", "run"}, "DisplayHelp"},
      {{"tool", "help", "help"}, "DisplayHelp"},
      {{"tool", "run", "-h"}, "DisplayHelp"},
      {{"tool", "-aV"}, "DisplayVersion"},
      {{"tool", "run", "-V"}, "UnknownArgument"},
      {{"tool", "run", "--version"}, "UnknownArgument"},
      {{"tool", "--", "run"}, "UnexpectedValue"},
  };
  for (const auto& line : lines) EXPECT_EQ(outcome(spec, line.words), line.expected) << line.words.back();
}

}  // namespace
