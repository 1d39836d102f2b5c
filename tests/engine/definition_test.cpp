/*
 * Checks that cli::definition_problems reports mistakes in how a command tree is declared, and
 * stays silent on sound trees. The broken side is a table: each row pairs a function that spoils a
 * new root with the text expected back. The silent side builds trees that come close to those
 * mistakes and expects an empty list. These tests give no command line; they only declare trees
 * and inspect them.
 */
#include "cli/parse/check/definition_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toy_grammar.hpp"

namespace {

using cli::Arg;
using cli::ArgGroup;
using cli::Command;
using cli::ValueKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Definition, ToyGrammarIsSane) { EXPECT_THAT(cli::definition_problems(toy::grammar()), IsEmpty()); }

// These lists sit at namespace scope because the lambdas in the table capture nothing and still
// have to name them. They also outlive every root built from them.
constexpr std::string_view group_with_stranger[] = {"a", "stranger"};
constexpr std::string_view group_twice[] = {"a", "a"};
constexpr std::string_view group_of_two[] = {"a", "b"};

// One row of the table. Its views point at string literals, and nothing is declared until the loop
// calls the function.
struct BrokenCase {
  std::string_view what;
  std::function<void(Command&)> declare;  // adds one mistake to a root named "t"
  std::string_view problem;               // the one problem the checker reports
};

// The checker finds each mistake alone, and names the command where it is.
TEST(Definition, CheckerFindsEachMistake) {
  // Each row must break one rule and no other. A flag's long name defaults to its id, so the
  // duplicate id row gives its two flags the long names "one" and "two"; otherwise the long names
  // would clash as well.
  const std::vector<BrokenCase> cases = {
      {"duplicate id",
       [](Command& c) { c.add_arg(Arg::flag("a").with_long("one")).add_arg(Arg::flag("a").with_long("two")); },
       "t: argument 'a' is declared twice"},
      {"duplicate long name",
       [](Command& c) { c.add_arg(Arg::flag("a").with_long("same")).add_arg(Arg::flag("b").with_long("same")); },
       "t: long name 'same' is not unique"},
      {"duplicate short name",
       [](Command& c) { c.add_arg(Arg::flag("a").with_short('x')).add_arg(Arg::flag("b").with_short('x')); },
       "t: short name 'x' is not unique"},
      {"generated long name", [](Command& c) { c.add_arg(Arg::flag("a").with_long("help")); },
       "t: argument 'a' takes the generated long name 'help'"},
      {"generated short name", [](Command& c) { c.add_arg(Arg::flag("a").with_short('h')); },
       "t: argument 'a' takes the generated short name 'h'"},
      {"version name on a root with a version",
       [](Command& c) { c.with_version("1").add_arg(Arg::flag("a").with_short('V')); },
       "t: argument 'a' takes the generated short name 'V'"},
      {"two trailing positionals",
       [](Command& c) {
         // Both are trailing, yet only 'a' is reported: 'b' stands last, where a trailing
         // positional is allowed.
         c.add_arg(Arg::positional("a", "A").with_trailing()).add_arg(Arg::positional("b", "B").with_trailing());
       },
       "t: trailing positional 'a' is not the last positional"},
      {"trailing positional before another",
       [](Command& c) { c.add_arg(Arg::positional("a", "A").with_trailing()).add_arg(Arg::positional("b", "B")); },
       "t: trailing positional 'a' is not the last positional"},
      {"trailing option", [](Command& c) { c.add_arg(Arg::option("a", "A").with_trailing()); },
       "t: argument 'a' is trailing but not positional"},
      {"required after optional",
       [](Command& c) { c.add_arg(Arg::positional("a", "A")).add_arg(Arg::positional("b", "B").with_required()); },
       "t: required positional 'b' comes after optional positional 'a'"},
      {"conflict with an undeclared id", [](Command& c) { c.add_arg(Arg::flag("a").with_conflicts("missing")); },
       "t: argument 'a' conflicts with undeclared id 'missing'"},
      {"conflict with itself", [](Command& c) { c.add_arg(Arg::flag("a").with_conflicts("a")); },
       "t: argument 'a' conflicts with itself"},
      {"group member undeclared",
       [](Command& c) { c.add_arg(Arg::flag("a")).add_group(ArgGroup::of("G", group_with_stranger)); },
       "t: group 'G' names undeclared member 'stranger'"},
      {"group member twice", [](Command& c) { c.add_arg(Arg::flag("a")).add_group(ArgGroup::of("G", group_twice)); },
       "t: group 'G' names member 'a' twice"},
      {"required member of an at-most-one group",
       [](Command& c) {
         // With 'a' required on every line and the group taking one member at most, 'b' could
         // never be given.
         c.add_arg(Arg::positional("a", "A").with_required()).add_arg(Arg::flag("b"));
         c.add_group(ArgGroup::of("G", group_of_two).with_multiple(false));
       },
       "t: group 'G' takes at most one member but its member 'a' is required"},
      {"required group without members", [](Command& c) { c.add_group(ArgGroup::of("G").with_required()); },
       "t: group 'G' is required but has no members"},
      {"group id of an argument", [](Command& c) { c.add_arg(Arg::flag("a")).add_group(ArgGroup::of("a")); },
       "t: group 'a' has the id of an argument"},
      {"default its kind rejects",
       [](Command& c) { c.add_arg(Arg::option("n", "N").with_kind(ValueKind::U32).with_default("-1")); },
       "t: argument 'n' has a default its kind rejects"},
      {"flag with a default", [](Command& c) { c.add_arg(Arg::flag("a").with_default("true")); },
       "t: argument 'a' is a flag with a default"},
      {"required with a default",
       [](Command& c) { c.add_arg(Arg::positional("a", "A").with_required().with_default("x")); },
       "t: argument 'a' is required and has a default"},
      {"subcommand required without subcommands", [](Command& c) { c.with_subcommand_required(); },
       "t: a subcommand is required but none is declared"},
      {"duplicate subcommand name",
       [](Command& c) {
         // Two statements, not a chain: add_subcommand returns the added subcommand, so a chained
         // second call would nest "run" inside the first "run" and no names would clash.
         c.add_subcommand("run");
         c.add_subcommand("run");
       },
       "t: subcommand name or alias 'run' is not unique"},
      {"alias equal to another name",
       [](Command& c) {
         // Names and aliases of sibling subcommands are checked together, so the alias of "go"
         // clashes with the name of the first subcommand.
         c.add_subcommand("run");
         c.add_subcommand("go").add_alias("run");
       },
       "t: subcommand name or alias 'run' is not unique"},
      {"subcommand named help", [](Command& c) { c.add_subcommand("help"); },
       "t: subcommand name or alias 'help' is generated"},
      {"mistake at a nested level",
       [](Command& c) { c.add_subcommand("outer").add_subcommand("inner").add_arg(Arg::flag("a").with_long("help")); },
       "t outer inner: argument 'a' takes the generated long name 'help'"},
  };
  for (const BrokenCase& c : cases) {
    // All rows share one expectation, so the trace tells which row failed.
    SCOPED_TRACE(c.what);
    // A new root for each row keeps the mistakes from adding up.
    Command root("t");
    c.declare(root);
    // ElementsAre with one matcher demands exactly one message, so a mistake reported twice, or
    // one that sets off a second rule, fails too. HasSubstr leaves room for further text around
    // the expected part.
    EXPECT_THAT(cli::definition_problems(root), ElementsAre(HasSubstr(c.problem)));
  }
}

// A required member is no fault in a group that takes any number, nor alone in an at-most-one group.
TEST(Definition, RequiredMembersWhereTheyCanBeGiven) {
  constexpr std::string_view only_a[] = {"a"};
  Command root("t");
  root.add_arg(Arg::positional("a", "A").with_required()).add_arg(Arg::flag("b"));
  // 'a' is given on every valid line, which already satisfies this required group, and 'b' may
  // still join it.
  root.add_group(ArgGroup::of("any", group_of_two).with_required());
  // The same required 'a' is the only member here, so the limit of one shuts nobody out.
  root.add_group(ArgGroup::of("alone", only_a).with_multiple(false));
  EXPECT_THAT(cli::definition_problems(root), IsEmpty());
}

// Generated names are free for an argument where the parser does not generate them.
TEST(Definition, GeneratedNamesOnlyWhereGenerated) {
  Command root("t");
  root.add_arg(Arg::flag("a").with_long("version").with_short('V'));  // no version on this root
  // A version on a subcommand does not generate the names, while the table shows that one on the
  // root does. The add_arg call applies to "sub", so 'a' and 'b' use the same names at different
  // levels without a clash.
  root.add_subcommand("sub").with_version("1").add_arg(Arg::flag("b").with_long("version").with_short('V'));
  EXPECT_THAT(cli::definition_problems(root), IsEmpty());
}

}  // namespace
