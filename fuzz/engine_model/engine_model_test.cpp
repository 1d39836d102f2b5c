// The engine model against lines whose outcome the reading rules decide, on
// one grammar written out by hand, so that a fault of the model shows up in
// the suite and not only as a fuzzer's false alarm.

#include "engine_model/engine_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/parse/check/definition_check.hpp"
#include "engine_model/drawn_grammar.hpp"

namespace {

using engine_model::DrawnArg;
using engine_model::DrawnCommand;
using engine_model::Kind;

// tool [-m|--name TEXT] [-a|--all] [-c|--count U32, default +007] <COMMAND>   version 1.0
//   run (alias r) [-x] <P0 u64> [P1 text]...     -x conflicts with P1
//   list [--path PATH] [--all-items]             at most one of the two; nothing after it shows help
DrawnCommand grammar() {
  // Ids such as o0 belong to one command: root, run and list each have their own, so a conflict,
  // group or need that names an id means the argument of the same command.
  DrawnCommand root;
  root.name = "tool";
  root.version = "1.0";
  root.subcommand_required = true;
  // The default is written +007 on purpose: the expected rows show o2=[7], so a default must be
  // brought to plain decimal just as a typed value is.
  root.args = {
      DrawnArg{.id = "o0", .long_name = "name", .short_name = 'm', .kind = Kind::Text},
      DrawnArg{.id = "o1", .long_name = "all", .short_name = 'a', .kind = Kind::Flag},
      DrawnArg{.id = "o2", .long_name = "count", .short_name = 'c', .kind = Kind::U32, .default_value = "+007"},
  };
  DrawnCommand run;
  run.name = "run";
  run.aliases = {"r"};
  // Since p1 is trailing, its first word ends the reading of options: in `r +05 a --x -` the words
  // a, --x and - all land in p1. The conflict on o0 names p1, so `run -x 1` passes while `run -x 1
  // more` is a conflict.
  run.args = {
      DrawnArg{.id = "o0", .short_name = 'x', .kind = Kind::Flag, .conflicts = {"p1"}},
      DrawnArg{.id = "p0", .kind = Kind::U64, .required = true},
      DrawnArg{.id = "p1", .kind = Kind::Text, .trailing = true},
  };
  DrawnCommand list;
  list.name = "list";
  // Neither argument of list is required, so without this a bare `tool list` would succeed with
  // empty values instead of showing help.
  list.arg_required_else_help = true;
  list.args = {
      DrawnArg{.id = "o0", .long_name = "path", .kind = Kind::Path},
      DrawnArg{.id = "o1", .long_name = "all-items", .kind = Kind::Flag},
  };
  // With multiple false, giving both members is an ArgumentConflict. Giving one is enough for a
  // successful parse, and so for both succeeding `list` rows.
  list.groups = {engine_model::DrawnGroup{.id = "g", .members = {"o0", "o1"}, .multiple = false}};
  // The braced list copies run and list, so both must be complete by this point; a later change to
  // the locals would not reach the root.
  root.subcommands = {run, list};
  return root;
}

// "InvalidValue", or the values level by level: "tool o0=[] o1=[false] o2=[7] | run o0=[true] ...".
std::string outcome(const DrawnCommand& drawn, const std::vector<std::string>& words) {
  const engine_model::Prediction p = engine_model::predict(drawn, words);
  // The error decides the whole outcome, because levels are filled only on success. A failing row
  // can therefore expect the bare name of the error kind.
  if (p.error) return std::string(cli::to_string(*p.error));
  std::string out;
  for (const engine_model::LevelValues& level : p.levels) {
    if (!out.empty()) out += " | ";
    out += level.command;
    for (const auto& [id, values] : level.values) {
      out += " " + id + "=[";
      // Values are joined by commas without quoting, so an argument with no values prints as `[]`
      // and an empty value inside a list shows as two commas in a row.
      for (std::size_t n = 0; n < values.size(); ++n) out += (n > 0 ? "," : "") + values[n];
      out += "]";
    }
  }
  return out;
}

TEST(engine_model, the_hand_written_grammar_passes_the_definition_checks) {
  const DrawnCommand drawn = grammar();
  // Comparing with an empty list, not just testing for emptiness, makes a failure print the
  // problems found. The other tests rely on this grammar being one the library accepts.
  EXPECT_EQ(cli::definition_problems(engine_model::declare(drawn)), std::vector<std::string>{});
}

TEST(engine_model, predicts_the_lines_that_succeed) {
  const DrawnCommand drawn = grammar();
  const std::string root_defaults = "tool o0=[] o1=[false] o2=[7]";
  // In `-am=v` the cluster sets the flag a, then m takes the rest of the word after its '=',
  // giving v; in `-mx` the x is the value of m, not another flag. `--name=a=b` splits at the first
  // '=' only, leaving a=b. The `--` after run ends its options, so the later -x becomes a value of
  // p1 and o0 stays false. The alias r is reported under the primary name run.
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
  // The last word labels a failing row, and EXPECT_EQ lets the remaining rows run.
  for (const auto& line : lines) EXPECT_EQ(outcome(drawn, line.words), line.expected) << line.words.back();
}

TEST(engine_model, predicts_the_lines_that_fail) {
  const DrawnCommand drawn = grammar();
  // 18446744073709551616 is 2^64 and 4294967296 is 2^32, each one past the largest value of its
  // kind. Neither U64 nor U32 is signed, so `run -3` is read as an unknown short name, and in `-c
  // -1` the -1 looks like an option and leaves c without a value. After the root's `--`, run no
  // longer names a subcommand, and with no positional to fill it is an unexpected value. The
  // version names are known only on the root, so run rejects -V and --version.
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
  for (const auto& line : lines) EXPECT_EQ(outcome(drawn, line.words), line.expected) << line.words.back();
}

// tool [-v|--verbose counted, global] [--color|--no-color, default true, global] [--level I32 -5..10, env E1]
//      [--scale F64, at least 0.5] [-t|--tag TEXT collected at ','] [-m|--mode GET|HEAD, last wins, env E2] <COMMAND>
//   add <TEXT>... (a list) [--due U32] [--remind, needs --due] [--port U32, required unless --due, env E3]
//       [--sort TEXT, default 'date', 'age' if --remind]
using engine_model::DrawnCondition;
using engine_model::Repeat;
using engine_model::Source;

DrawnCommand action_grammar() {
  DrawnCommand root;
  root.name = "tool";
  root.subcommand_required = true;
  // The default 0 makes an unused counter print as [0]@default rather than as an empty list.
  DrawnArg verbose{.id = "o0", .long_name = "verbose", .short_name = 'v', .kind = Kind::U64, .default_value = "0"};
  verbose.repeat = Repeat::Count;
  // Being global, the counter also accepts occurrences after `add`, and they add to the root's
  // total: `-vv add a -v --verbose` gives 4 on the root level and nothing on add's.
  verbose.global = true;
  DrawnArg color{.id = "o1", .long_name = "color", .kind = Kind::Flag, .default_value = "true"};
  color.negation = "no-color";
  // Last-wins covers the negated name too, so `--no-color add a --color --no-color` ends as false
  // instead of a conflict.
  color.repeat = Repeat::LastWins;
  color.global = true;
  DrawnArg level{.id = "o2", .long_name = "level", .kind = Kind::I32};
  // Both ends are inclusive: -5 and +10 are accepted, -6 and 11 refused. The range also holds for
  // the environment, where E1 set to 11 is an InvalidValue.
  level.range.min_whole = -5;
  level.range.max_whole = 10;
  level.env = "E1";
  DrawnArg scale{.id = "o3", .long_name = "scale", .kind = Kind::F64};
  scale.range.min_real = 0.5;
  DrawnArg tag{.id = "o4", .long_name = "tag", .short_name = 't', .kind = Kind::Text};
  tag.repeat = Repeat::Collect;
  // Each occurrence is split and appended in order, so `-t a,,b --tag=c -tx` yields a, an empty
  // value, b, c and x.
  tag.delimiter = ',';
  DrawnArg mode{.id = "o5", .long_name = "mode", .short_name = 'm', .kind = Kind::Text};
  // A word is matched against the choices first, so a byte that is not UTF-8 gives InvalidValue
  // here, while the unrestricted tag gives InvalidUtf8.
  mode.choices = {"GET", "HEAD"};
  mode.repeat = Repeat::LastWins;
  mode.env = "E2";
  root.args = {verbose, color, level, scale, tag, mode};
  DrawnCommand add;
  add.name = "add";
  DrawnArg text{.id = "p0", .kind = Kind::Text, .required = true};
  // Unlike a trailing argument, a list leaves options readable among its values: `a --due 3 b
  // --remind c` collects a, b and c. Only `--` turns a later --due into a value.
  text.list = true;
  DrawnArg due{.id = "o0", .long_name = "due", .kind = Kind::U32};
  DrawnArg remind{.id = "o1", .long_name = "remind", .kind = Kind::Flag};
  remind.needs = {"o0"};
  DrawnArg port{.id = "o2", .long_name = "port", .kind = Kind::U32};
  // Either --due or a value from E3 satisfies this; with neither, `add a` is a
  // MissingRequiredArgument.
  port.required_unless = {"o0"};
  port.env = "E3";
  DrawnArg sort{.id = "o3", .long_name = "sort", .kind = Kind::Text, .default_value = "date"};
  // The condition looks at o1 of add, not of the root: once --remind is true the default becomes
  // age instead of date.
  sort.defaults_if = {DrawnCondition{"o1", "true", "age"}};
  // Results keep this declaration order, which is why p0 comes before o0 in the expected text.
  add.args = {text, due, remind, port, sort};
  root.subcommands = {add};
  return root;
}

// As outcome(), each value list marked with where it came from unless the command line gave it.
std::string outcome_with_sources(const DrawnCommand& drawn, const std::vector<std::string>& words,
                                 const engine_model::Environment& environment = {}) {
  const engine_model::Prediction p = engine_model::predict(drawn, words, environment);
  if (p.error) return std::string(cli::to_string(*p.error));
  std::string out;
  for (const engine_model::LevelValues& level : p.levels) {
    if (!out.empty()) out += " | ";
    out += level.command;
    // An index is used because sources runs parallel to values, one entry per argument.
    for (std::size_t a = 0; a < level.values.size(); ++a) {
      const auto& [id, values] = level.values[a];
      out += " " + id + "=[";
      for (std::size_t n = 0; n < values.size(); ++n) out += (n > 0 ? "," : "") + values[n];
      out += "]";
      // An argument that got no value from anywhere stays unmarked as well, so `o2=[]` carries no
      // suffix.
      if (level.sources[a] == Source::Environment) out += "@env";
      if (level.sources[a] == Source::Default) out += "@default";
    }
  }
  return out;
}

TEST(engine_model, the_grammar_of_actions_passes_the_definition_checks) {
  const DrawnCommand drawn = action_grammar();
  EXPECT_EQ(cli::definition_problems(engine_model::declare(drawn)), std::vector<std::string>{});
}

TEST(engine_model, predicts_counts_collections_negations_ranges_and_sources) {
  const DrawnCommand drawn = action_grammar();
  const std::string root_defaults = "tool o0=[0]@default o1=[true]@default o2=[] o3=[] o4=[] o5=[]";
  // This text includes o2=[1]@env, so it fits only rows that set E3 to 1. Rows with another
  // environment, or with --due or --port, spell out the add level themselves.
  const std::string add_defaults = "o0=[] o1=[false]@default o2=[1]@env o3=[date]@default";
  const engine_model::Environment port{{"E3", "1"}};
  // `--level -5` works because a signed kind takes a word shaped like a negative number. Numbers
  // are normalised: 1e1 becomes 10, .5 becomes 0.5 and +007 from E3 becomes 7. Where --level is
  // given, E1 holds x and is still no error, since the variable of a given argument is not read.
  const struct {
    std::vector<std::string> words;
    engine_model::Environment environment;
    std::string expected;
  } lines[] = {
      {{"tool", "add", "a"}, port, root_defaults + " | add p0=[a] " + add_defaults},
      {{"tool", "-vv", "add", "a", "-v", "--verbose"},
       port,
       "tool o0=[4] o1=[true]@default o2=[] o3=[] o4=[] o5=[] | add p0=[a] " + add_defaults},
      {{"tool", "--no-color", "add", "a", "--color", "--no-color"},
       port,
       "tool o0=[0]@default o1=[false] o2=[] o3=[] o4=[] o5=[] | add p0=[a] " + add_defaults},
      {{"tool", "-t", "a,,b", "--tag=c", "-tx", "add", "w"},
       port,
       "tool o0=[0]@default o1=[true]@default o2=[] o3=[] o4=[a,,b,c,x] o5=[] | add p0=[w] " + add_defaults},
      {{"tool", "--level", "-5", "--scale", "1e1", "add", "w"},
       port,
       "tool o0=[0]@default o1=[true]@default o2=[-5] o3=[10] o4=[] o5=[] | add p0=[w] " + add_defaults},
      {{"tool", "--level=+10", "--scale", ".5", "add", "w"},
       port,
       "tool o0=[0]@default o1=[true]@default o2=[10] o3=[0.5] o4=[] o5=[] | add p0=[w] " + add_defaults},
      {{"tool", "-m", "GET", "-mHEAD", "add", "w"},
       port,
       "tool o0=[0]@default o1=[true]@default o2=[] o3=[] o4=[] o5=[HEAD] | add p0=[w] " + add_defaults},
      {{"tool", "add", "w"},
       {{"E1", "-3"}, {"E2", "HEAD"}, {"E3", "+007"}},
       "tool o0=[0]@default o1=[true]@default o2=[-3]@env o3=[] o4=[] o5=[HEAD]@env | add p0=[w] o0=[] "
       "o1=[false]@default o2=[7]@env o3=[date]@default"},
      {{"tool", "--level", "2", "add", "w"},
       {{"E1", "x"}, {"E3", "1"}},
       "tool o0=[0]@default o1=[true]@default o2=[2] o3=[] o4=[] o5=[] | add p0=[w] " + add_defaults},
      {{"tool", "add", "a", "--due", "3", "b", "--remind", "c"},
       {},
       root_defaults + " | add p0=[a,b,c] o0=[3] o1=[true] o2=[] o3=[age]@default"},
      {{"tool", "add", "a", "--port", "8", "--", "--due"},
       {},
       root_defaults + " | add p0=[a,--due] o0=[] o1=[false]@default o2=[8] o3=[date]@default"},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(outcome_with_sources(drawn, line.words, line.environment), line.expected) << line.words.back();
  }
}

TEST(engine_model, predicts_the_refusals_of_the_actions) {
  const DrawnCommand drawn = action_grammar();
  // With E3 set, the requirement on --port is met, so it cannot be the cause of the error in rows
  // that use this environment.
  const engine_model::Environment port{{"E3", "1"}};
  // `--verbose=2` is a counter given a value, but in the cluster `-v=2` the counter takes nothing
  // and '=' is read as an unknown short name. -1.5 is shaped like a negative number, so --level
  // takes it and then refuses it as no whole number. `-t -x` leaves the tag without a value.
  // --level and --scale are not global, so add does not know them.
  const struct {
    std::vector<std::string> words;
    engine_model::Environment environment;
    std::string expected;
  } lines[] = {
      {{"tool", "--verbose=2", "add", "a"}, port, "UnexpectedValue"},
      {{"tool", "-v=2", "add", "a"}, port, "UnknownArgument"},
      {{"tool", "--no-color=1", "add", "a"}, port, "UnexpectedValue"},
      {{"tool", "--level", "11", "add", "a"}, port, "InvalidValue"},
      {{"tool", "--level", "-6", "add", "a"}, port, "InvalidValue"},
      {{"tool", "--level", "-1.5", "add", "a"}, port, "InvalidValue"},
      {{"tool", "--scale", "-1", "add", "a"}, port, "InvalidValue"},
      {{"tool", "--scale", "1e400", "add", "a"}, port, "InvalidValue"},
      {{"tool", "--scale", "nan", "add", "a"}, port, "InvalidValue"},
      {{"tool", "--scale", "1e-400", "add", "a"}, port, "InvalidValue"},
      {{"tool", "-t", "-x", "add", "a"}, port, "InvalidValue"},
      {{"tool", "-t", "a,\xff", "add", "a"}, port, "InvalidUtf8"},
      {{"tool", "-m", "\xff", "add", "a"}, port, "InvalidValue"},
      {{"tool", "-m", "POST", "add", "a"}, port, "InvalidValue"},
      {{"tool", "add", "a"}, {{"E1", "11"}, {"E3", "1"}}, "InvalidValue"},
      {{"tool", "add", "a"}, {}, "MissingRequiredArgument"},
      {{"tool", "add", "a", "--remind", "--port", "1"}, {}, "MissingRequiredArgument"},
      {{"tool", "add", "--due", "1"}, {}, "MissingRequiredArgument"},
      {{"tool", "add", "a", "--level", "1"}, port, "UnknownArgument"},
      {{"tool", "add", "a", "--due", "1", "--due", "2"}, {}, "ArgumentConflict"},
      {{"tool", "--scale", "1", "add", "a", "--scale", "2"}, port, "UnknownArgument"},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(outcome_with_sources(drawn, line.words, line.environment), line.expected) << line.words.back();
  }
}

TEST(engine_model, reads_only_the_variables_of_the_arguments_not_given) {
  const DrawnCommand drawn = action_grammar();
  const std::vector<std::string> words = {"tool", "--level", "1", "add", "a", "--port", "2"};
  // No environment is passed, so E2 is listed although it is unset: a lookup is recorded whether
  // or not it finds anything. E1 and E3 are absent because --level and --port were given.
  EXPECT_EQ(engine_model::predict(drawn, words).looked_up, std::vector<std::string>{"E2"});
  const std::vector<std::string> all = {"tool", "add", "a", "--due", "1"};
  // E3 is still read although --due lifts the requirement on --port. The order is root first, then
  // add, each in declaration order. The extra parentheses keep the macro from splitting the braced
  // list at its commas.
  EXPECT_EQ(engine_model::predict(drawn, all).looked_up, (std::vector<std::string>{"E1", "E2", "E3"}));
}

}  // namespace
