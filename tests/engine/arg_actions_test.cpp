// The argument actions on the notes grammar (notes_grammar.hpp): per
// feature, lines that parse with their values and where each came from,
// and lines that fail with their message; whole help pages; completion
// answers; the definition checks of faulty declarations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/describe/help/render.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/completion/complete.hpp"
#include "notes_grammar.hpp"

namespace {

using cli::Arg;
using cli::Command;
using cli::ValueKind;

// The environment a parse sees: set by each case, empty otherwise.
std::map<std::string, std::string, std::less<>>& environment() {
  // The map is built on the first call and then shared by the tests of the whole program, so
  // whoever fills it has to clear it again. The comparator std::less<> lets find() take a
  // string_view without building a string first.
  static std::map<std::string, std::string, std::less<>> variables;
  return variables;
}
// Names are appended in the order they are asked for, repeats included, and the list grows from
// test to test; a test that reads it has to clear it just before the parse it watches.
std::vector<std::string>& looked_up() {
  static std::vector<std::string> names;
  return names;
}
// Matches the signature that ParseOptions::environment takes, and has no state of its own, hence
// the two shared objects above. The name is logged before the search, so a variable that is not
// set still counts as asked for. Unset gives nullopt while set but empty gives "", which leaves it
// to the parse to treat the two alike.
std::optional<std::string> test_environment(std::string_view name) {
  looked_up().emplace_back(name);
  auto it = environment().find(name);
  if (it == environment().end()) return std::nullopt;
  return it->second;
}

// None and CommandLine share the empty mark; describe() tells them apart by the value printed, as
// in `limit=none` against `limit=3`, with `limit=7@env` for a marked one. There is no default
// label, so compilers that check switches over enums can warn when a source is added; the "?" is
// for a value outside the enumerators.
std::string_view source_mark(cli::ValueSource source) {
  switch (source) {
    case cli::ValueSource::None: return "";
    case cli::ValueSource::CommandLine: return "";
    case cli::ValueSource::EnvironmentVariable: return "@env";
    case cli::ValueSource::Default: return "@default";
    case cli::ValueSource::ConfigFile: return "@file";
  }
  return "?";
}

// `id=value` per argument in declaration order, lists in brackets, each
// marked with where it came from unless the command line gave it.
std::string describe(const Command& command, cli::Matches matches) {
  // Walks the declared arguments rather than the values found, so an argument nobody gave still
  // shows up and a row pins the state of the whole command. The matches are a parameter by value
  // because taking values needs a non-const object; callers move theirs in.
  std::string out(command.name());
  out += '{';
  for (const Arg& arg : command.args()) {
    // The text ends in '{' only before the first argument, so this puts blanks between entries and
    // none at the start: `rm{id=3 yes=true dry_run=false@default}`.
    if (out.back() != '{') out += ' ';
    out += arg.id;
    out += '=';
    const cli::ValueSource source = matches.source(arg.id);
    // A repeatable argument keeps its brackets even with no values (`tag=[]`), where a single one
    // prints `none`. A counted flag is not a list here: three occurrences print as `verbose=3`.
    const bool list = arg.is_repeatable();
    std::vector<std::string> values;
    switch (arg.kind) {
      case ValueKind::Text:
        // value_or() returns a vector by value, and the range-for keeps that vector alive for the
        // whole loop. Looping over a reference into the returned optional instead would dangle, as
        // that temporary ends before the first pass.
        for (std::string& text : matches.take_all(arg.id).value_or(std::vector<std::string>{})) {
          // The quotes show where one value ends: `["A: 1","B: 2,3"]` is two values, the second
          // holding a comma, and an empty value stays visible as "".
          values.push_back('"' + text + '"');
        }
        break;
      case ValueKind::U64:
        // Counted flags come through here, as the definition check insists that they are of kind
        // u64. The type asked for has to go with the argument's kind, hence a case of its own for
        // U32.
        for (std::uint64_t n : matches.take_all<std::uint64_t>(arg.id).value_or(std::vector<std::uint64_t>{})) {
          values.push_back(std::to_string(n));
        }
        break;
      case ValueKind::U32:
        for (std::uint32_t n : matches.take_all<std::uint32_t>(arg.id).value_or(std::vector<std::uint32_t>{})) {
          values.push_back(std::to_string(n));
        }
        break;
      case ValueKind::Flag:
        // The condition tests whether there is a value, not whether it is true: a flag that is off
        // still prints `false`, and only one without any value would end up as `none`.
        if (std::optional<bool> on = matches.take_one<bool>(arg.id)) values.emplace_back(*on ? "true" : "false");
        break;
      case ValueKind::Path:
        if (auto path = matches.take_one<std::filesystem::path>(arg.id)) values.push_back(path->string());
        break;
      // Values of these kinds are not read at all, so an argument of such a kind would print
      // `none` even when given. Give the kind a case of its own before the grammar starts to use
      // it.
      case ValueKind::I32:
      case ValueKind::I64:
      case ValueKind::F64:
      case ValueKind::Custom: break;  // the notes grammar declares none
    }
    // The continue also skips the source mark, so a missing single value reads plainly `none`. An
    // empty list goes on to print `[]` followed by its mark.
    if (values.empty() && !list) {
      out += "none";
      continue;
    }
    if (list) out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : ",") + values[i];
    if (list) out += ']';
    out += source_mark(source);
  }
  out += '}';
  // Recurses one level per chosen subcommand, which gives `notes{...} > add{...}`. The lookup is
  // dereferenced unchecked because the name comes from a parse of this same command tree; passing
  // matches of another grammar would break that.
  if (std::optional<cli::SubcommandMatch> sub = matches.take_subcommand()) {
    out += " > " + describe(*command.find_subcommand(sub->name), std::move(sub->matches));
  }
  return out;
}

// describe() of the matches of the row's command line, read with the row's
// environment, or the error's kind, message and tip.
std::string outcome_of(const Command& root, const test_support::Row& row) {
  // Replaces the whole map, so nothing an earlier row set can reach this one. It has to happen
  // before the parse, which does its lookups through test_environment.
  environment() = {row.environment.begin(), row.environment.end()};
  cli::ParseOptions options;
  options.environment = test_environment;
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, row.argv, options);
  // The lookups are over once parse() returns, so the variables can go before the result is
  // described; both ways out below then leave an empty environment.
  environment().clear();
  if (result) return describe(root, std::move(*result));
  return test_support::error_outcome(result.error());
}

// The outcome of rows parsed against `root`.
auto outcome_in(Command root) {
  // The lambda owns the grammar, since the caller passes a temporary that would be gone by the
  // time the rows run. Each row is parsed against this one object, which is const inside the
  // lambda, so no row can change it for the next.
  return [root = std::move(root)](const test_support::Row& row) { return outcome_of(root, row); };
}

// The other tests on this grammar rest on this one: if it fails, look at the declarations first,
// as their expected values assume a grammar without problems.
TEST(ArgActions, TheNotesGrammarIsSane) { EXPECT_THAT(cli::definition_problems(notes::grammar()), testing::IsEmpty()); }

// Three letters in `-vvv` count as three occurrences, and short, long and later uses add up in one
// count: `-v -v add x --verbose` gives 3. The count is shown at the root wherever the flag stood,
// because it is a global argument. `--verbose=2` is refused rather than read as a count of two.
// The @default mark vanishes once the flag is used.
TEST(ArgActions, CountedFlagsCountEveryOccurrenceAlsoAfterTheSubcommand) {
  test_support::expect_outcomes(
      {{{"notes", "-vvv", "add", "x"},
        R"(notes{verbose=3 color=true@default} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "-v", "-v", "add", "x", "--verbose"},
        R"(notes{verbose=3 color=true@default} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "--verbose", "--verbose", "add", "x"},
        R"(notes{verbose=2 color=true@default} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "x", "-vv"},
        R"(notes{verbose=2 color=true@default} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "x", "--verbose=2"},
        R"(UnexpectedValue: the flag '--verbose' takes no value, but '2' was given)"}},
      outcome_in(notes::grammar()));
}

// Only --tag splits at commas: `a,b` then `c` gives three values, `a,,b` keeps its empty middle
// one, and in `a,-1` the `-1` is a value and not an option. The header `B: 2,3` stays whole. After
// `--`, words that look like options are text; in `tail` that already holds after the first
// positional. A tag alone does not satisfy the required TEXT.
TEST(ArgActions, CollectedOptionsAndPositionalListsKeepEveryValueInOrder) {
  test_support::expect_outcomes(
      {{{"notes", "add", "hello"},
        R"(notes{verbose=0@default color=true@default} > add{text=["hello"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "hello", "--tag", "x", "world"},
        R"(notes{verbose=0@default color=true@default} > add{text=["hello","world"] tag=["x"] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "--tag", "a,b", "--tag", "c", "x"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=["a","b","c"] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "x", "--tag=a,,b"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=["a","","b"] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "x", "-H", "A: 1", "-HB: 2,3"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=["A: 1","B: 2,3"]})"},
       {{"notes", "add", "a", "--", "-x", "--tag"},
        R"(notes{verbose=0@default color=true@default} > add{text=["a","-x","--tag"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "tail", "a", "--tag", "b"},
        R"(notes{verbose=0@default color=true@default} > tail{lines=["a","--tag","b"]})"},
       {{"notes", "add"}, R"(MissingRequiredArgument: the following required argument was not provided: <TEXT>...)"},
       {{"notes", "add", "--tag", "t"},
        R"(MissingRequiredArgument: the following required argument was not provided: <TEXT>...)"},
       {{"notes", "add", "x", "--tag", "a,-1"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=["a","-1"] priority=1@default remind=none due=none header=[]})"}},
      outcome_in(notes::grammar()));
}

// --color and --no-color write to the same argument, so the later one decides and the result
// appears under `color` either way. Taking the last is something an argument has to declare:
// --format does, while a second --all, --limit or --priority is a conflict. --all has no negated
// form, so `--no-all` is unknown and the tip offers the nearest name that exists.
TEST(ArgActions, ANegatableFlagAndALastWinsOptionTakeTheLastOccurrence) {
  test_support::expect_outcomes(
      {{{"notes", "--no-color", "add", "x"},
        R"(notes{verbose=0@default color=false} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "--no-color", "--color", "add", "x"},
        R"(notes{verbose=0@default color=true} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "add", "x", "--no-color"},
        R"(notes{verbose=0@default color=false} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})"},
       {{"notes", "list", "--format", "json", "--format", "text"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text" all=false@default sort="date"@default pager=false@default})"},
       {{"notes", "list", "--all", "--all"}, R"(ArgumentConflict: the argument '--all' cannot be used multiple times)"},
       {{"notes", "--color=yes", "add", "x"},
        R"(UnexpectedValue: the flag '--color' takes no value, but 'yes' was given)"},
       {{"notes", "add", "x", "--no-color=1"},
        R"(UnexpectedValue: the flag '--no-color' takes no value, but '1' was given)"},
       {{"notes", "list", "--no-all"},
        R"(UnknownArgument: unexpected argument '--no-all' found (tip: a similar argument exists: '--no-color'))"},
       {{"notes", "list", "--limit", "1", "--limit", "2"},
        R"(ArgumentConflict: the argument '--limit <N>' cannot be used multiple times)"},
       {{"notes", "add", "x", "--priority", "2", "--priority", "3"},
        R"(ArgumentConflict: the argument '--priority <N>' cannot be used multiple times)"},
       {{"notes", "list", "--no-colour"},
        R"(UnknownArgument: unexpected argument '--no-colour' found (tip: a similar argument exists: '--no-color'))"}},
      outcome_in(notes::grammar()));
}

// The order is command line, then variable, then default: with NOTES_LIMIT=7, `--limit 3` gives 3
// and no option gives `7@env`. A flag reads the variable's word instead of its mere presence, so
// NOTES_PAGER=0 gives `false@env`, which `--pager` still overrides. A bad value fails as it would
// on the command line, with a tip naming the variable because the user typed nothing wrong there.
TEST(ArgActions, EnvironmentVariablesFillWhatTheCommandLineLeavesOut) {
  test_support::expect_outcomes(
      {{{"notes", "list"},
        R"(notes{verbose=0@default color=true@default} > list{limit=7@env format="text"@default all=false@default sort="date"@default pager=false@default})",
        {{"NOTES_LIMIT", "7"}}},
       {{"notes", "list", "--limit", "3"},
        R"(notes{verbose=0@default color=true@default} > list{limit=3 format="text"@default all=false@default sort="date"@default pager=false@default})",
        {{"NOTES_LIMIT", "7"}}},
       {{"notes", "add", "x"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=[] priority=5@env remind=none due=none header=[]})",
        {{"NOTES_PRIORITY", "5"}}},
       {{"notes", "list"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text"@default all=false@default sort="date"@default pager=true@env})",
        {{"NOTES_PAGER", "yes"}}},
       {{"notes", "list"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text"@default all=false@default sort="date"@default pager=false@env})",
        {{"NOTES_PAGER", "0"}}},
       {{"notes", "list", "--pager"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text"@default all=false@default sort="date"@default pager=true})",
        {{"NOTES_PAGER", "0"}}},
       {{"notes", "list"},
        R"(InvalidValue: invalid value 'many' for '--limit <N>': expected a whole number in decimal digits (tip: the value comes from the environment variable 'NOTES_LIMIT'))",
        {{"NOTES_LIMIT", "many"}}},
       {{"notes", "list"},
        R"(InvalidValue: invalid value 'maybe' for '--pager': expected true or false (or 1, 0, yes, no, on, off) (tip: the value comes from the environment variable 'NOTES_PAGER'))",
        {{"NOTES_PAGER", "maybe"}}},
       // An empty variable counts as unset, whatever the kind: the default, not a value read.
       {{"notes", "list"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text"@default all=false@default sort="date"@default pager=false@default})",
        {{"NOTES_LIMIT", ""}, {"NOTES_PAGER", ""}}},
       {{"notes", "add", "x"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=[] priority=1@default remind=none due=none header=[]})",
        {{"NOTES_PRIORITY", ""}}}},
      outcome_in(notes::grammar()));
}

// The sort key follows other arguments: `id` with --format json, `age` with --all, otherwise
// `date`. A default chosen by a condition is marked @default like a plain one, and an explicit
// --sort beats it. For `rm`, either --yes or --dry-run will do; the false that --yes takes by
// default does not count as giving it.
TEST(ArgActions, NeedsRequiredUnlessAndConditionalDefaults) {
  test_support::expect_outcomes(
      {{{"notes", "list", "--format", "json"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="json" all=false@default sort="id"@default pager=false@default})"},
       {{"notes", "list", "--all"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text"@default all=true sort="age"@default pager=false@default})"},
       {{"notes", "list"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="text"@default all=false@default sort="date"@default pager=false@default})"},
       {{"notes", "list", "--sort", "name", "--format", "json"},
        R"(notes{verbose=0@default color=true@default} > list{limit=none format="json" all=false@default sort="name" pager=false@default})"},
       {{"notes", "add", "x", "--remind", "9am", "--due", "mon"},
        R"(notes{verbose=0@default color=true@default} > add{text=["x"] tag=[] priority=1@default remind="9am" due="mon" header=[]})"},
       {{"notes", "rm", "3", "--yes"},
        R"(notes{verbose=0@default color=true@default} > rm{id=3 yes=true dry_run=false@default})"},
       {{"notes", "rm", "3", "--dry-run"},
        R"(notes{verbose=0@default color=true@default} > rm{id=3 yes=false@default dry_run=true})"},
       {{"notes", "add", "x", "--remind", "9am"},
        R"(MissingRequiredArgument: the argument '--remind <WHEN>' requires '--due <DATE>', which was not provided)"},
       {{"notes", "rm", "3"},
        R"(MissingRequiredArgument: the argument '--yes' is required unless '--dry-run' is given)"}},
      outcome_in(notes::grammar()));
}

}  // namespace

namespace {

// Help pages come back through the error side of the result as well, so one function serves both
// help and error texts. Success gives the word "parsed", which makes an unexpected success fail
// the comparison instead of reading an error that is not there.
std::string text_of(const std::vector<std::string>& words, const cli::ParseOptions& options = {}) {
  std::vector<std::string> args{"notes"};
  args.insert(args.end(), words.begin(), words.end());
  cli::Result<cli::Matches, cli::Error> result = cli::parse(notes::grammar(), args, options);
  return result ? "parsed" : result.error().text();
}

// -h shows the short about, --help and `help add` the long one; the root's
// pages end in its after-help text, a subcommand's list the root's global
// options, and the header option stands under its own heading.
TEST(ArgActions, HelpPagesShowTheirSectionsWhole) {
  // Pages are compared whole, so blank lines and columns count. Commands have a column of their
  // own, while arguments and options share one set by the widest entry: `--color, --no-color` ends
  // at column 25, and two blanks put the help at 27.
  const std::string root_help = R"(Keep short notes

Usage: notes [OPTIONS] <COMMAND>

Commands:
  add   Add a note
  list  List notes
  rm    Remove a note
  tail  Show the last lines
  help  Print this message or the help of the given subcommand(s)

Options:
  -v, --verbose            Say more (repeat for more)
      --color, --no-color  Colour the output [default: true]
  -h, --help               Print help

Examples:
  notes add buy milk --tag home
  notes -vv list --all
)";
  EXPECT_EQ(text_of({"-h"}), root_help);
  EXPECT_EQ(text_of({"--help"}), root_help);  // the root declares no long about
  EXPECT_EQ(text_of({"add", "-h"}), R"(Add a note

Usage: notes add [OPTIONS] <TEXT>...

Arguments:
  <TEXT>...                The words of the note

Options:
      --tag <TAG>...       A tag; several, or a,b
      --priority <N>       How urgent [env: NOTES_PRIORITY] [default: 1]
      --remind <WHEN>      Remind before the due date
      --due <DATE>         When it is due
  -v, --verbose            Say more (repeat for more)
      --color, --no-color  Colour the output [default: true]
  -h, --help               Print help

Network:
  -H, --header <LINE>...   A header to send along
)");
  // Kept in a variable because `add --help` and `help add` both have to give exactly this text. It
  // differs from the -h page above only in the opening paragraphs.
  const std::string add_long_help = R"(Add a note made of every TEXT word, joined by blanks.

Tags and the priority are kept with it; --remind asks for a reminder before the due date.

Usage: notes add [OPTIONS] <TEXT>...

Arguments:
  <TEXT>...                The words of the note

Options:
      --tag <TAG>...       A tag; several, or a,b
      --priority <N>       How urgent [env: NOTES_PRIORITY] [default: 1]
      --remind <WHEN>      Remind before the due date
      --due <DATE>         When it is due
  -v, --verbose            Say more (repeat for more)
      --color, --no-color  Colour the output [default: true]
  -h, --help               Print help

Network:
  -H, --header <LINE>...   A header to send along
)";
  EXPECT_EQ(text_of({"add", "--help"}), add_long_help);
  EXPECT_EQ(text_of({"help", "add"}), add_long_help);
  // `list` has no long about, so --help falls back to the short one. The sort entry names only its
  // plain default, `date`, and not the ones that depend on other arguments. An argument without
  // help text still lists its variable or default.
  EXPECT_EQ(text_of({"list", "--help"}), R"(List notes

Usage: notes list [OPTIONS]

Options:
      --limit <N>          At most N [env: NOTES_LIMIT]
      --format <F>         text or json [default: text]
  -a, --all                Done ones too
      --sort <KEY>         [default: date]
      --pager              [env: NOTES_PAGER]
  -v, --verbose            Say more (repeat for more)
      --color, --no-color  Colour the output [default: true]
  -h, --help               Print help
)");
}

TEST(ArgActions, HelpAtANarrowWidthPutsLongEntriesHelpBelowThem) {
  cli::RenderOptions narrow;
  // At 40 columns the options' help moves to its own line at column 10, for the short `-h, --help`
  // too, while the commands keep two columns. `Colour the output [default: true]` is 33
  // characters, and 10 + 33 exceeds 40, so it breaks before the bracket. The last command's help
  // starts at column 8, and its first line of 30 characters ends at 38, leaving no room for `of`.
  narrow.width = 40;
  EXPECT_EQ(text_of({"--help"}, narrow), R"(Keep short notes

Usage: notes [OPTIONS] <COMMAND>

Commands:
  add   Add a note
  list  List notes
  rm    Remove a note
  tail  Show the last lines
  help  Print this message or the help
        of the given subcommand(s)

Options:
  -v, --verbose
          Say more (repeat for more)
      --color, --no-color
          Colour the output
          [default: true]
  -h, --help
          Print help

Examples:
  notes add buy milk --tag home
  notes -vv list --all
)");
}

// These are the full texts a user sees, where the tables above compare only kind, message and tip.
// The usage line is that of the subcommand the parse had reached, not the root's.
TEST(ArgActions, ErrorTextsNameWhatIsMissingAndWhereAValueCameFrom) {
  EXPECT_EQ(text_of({"add", "x", "--remind", "a"}),
            R"(error: the argument '--remind <WHEN>' requires '--due <DATE>', which was not provided

Usage: notes add [OPTIONS] <TEXT>...

For more information, try '--help'.
)");
  EXPECT_EQ(text_of({"rm", "1"}), R"(error: the argument '--yes' is required unless '--dry-run' is given

Usage: notes rm [OPTIONS] <ID>

For more information, try '--help'.
)");
  EXPECT_EQ(text_of({"list", "--no-colour"}), R"(error: unexpected argument '--no-colour' found

  tip: a similar argument exists: '--no-color'

Usage: notes list [OPTIONS]

For more information, try '--help'.
)");
  // Set and cleared by hand, as text_of() does not touch the shared map the way outcome_of() does.
  // EXPECT_EQ carries on after a failure, so the clear at the end is reached even when the text
  // differs.
  environment() = {{"NOTES_LIMIT", "many"}};
  cli::ParseOptions options;
  options.environment = test_environment;
  EXPECT_EQ(text_of({"list"}, options),
            R"(error: invalid value 'many' for '--limit <N>': expected a whole number in decimal digits

  tip: the value comes from the environment variable 'NOTES_LIMIT'

Usage: notes list [OPTIONS]

For more information, try '--help'.
)");
  environment().clear();
}

}  // namespace

namespace {

// "list -v -" gives the words {"notes", "list", "-v"} and the current word "-".
cli::Completion complete_line(std::string_view line) {
  std::vector<std::string> words{"notes"};
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      // Each blank ends a word, with no quoting, and what follows the last blank is the word being
      // completed. So "add hello " asks for a completion of the empty word after {"notes", "add",
      // "hello"}, while "add hello" would still be completing `hello`.
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return cli::complete(notes::grammar(), words, word);
}

// Candidates are joined by blanks in the order offered, and the name of an expected value follows
// in angle brackets. With no candidates the bracket stands alone, as in `<N>` for `--limit=`.
std::string answer(const cli::Completion& completion) {
  std::string out;
  for (const cli::Candidate& candidate : completion.candidates) out += (out.empty() ? "" : " ") + candidate.word;
  if (completion.value) out += (out.empty() ? "<" : " <") + completion.value->name + ">";
  return out;
}

// A counted flag, a collected option and a negatable flag are offered
// again after use; the global arguments of the root after a subcommand.
TEST(ArgActions, CompletionOffersWhatMayStillBeGiven) {
  // A command's own arguments come before the root's global ones, each in order of declaration. A
  // single dash offers short and long names, two dashes only long ones. After `-a`, both names of
  // --all are gone because it may be given once, but --format comes back after use since its last
  // occurrence wins. `-vv` completes to itself: the cluster is already valid.
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"-", "-v --verbose --color --no-color -h --help"},
      {"-v -", "-v --verbose --color --no-color -h --help"},
      {"--color --", "--verbose --color --no-color --help"},
      {"--no-color --", "--verbose --color --no-color --help"},
      {"add x --tag a --", "--tag --priority --remind --due --header --verbose --color --no-color --help"},
      {"add x --t", "--tag"},
      {"list --", "--limit --format --all --sort --pager --verbose --color --no-color --help"},
      {"list -v -", "--limit --format -a --all --sort --pager -v --verbose --color --no-color -h --help"},
      {"list -a -", "--limit --format --sort --pager -v --verbose --color --no-color -h --help"},
      {"list --format json --f", "--format"},
      {"add x --no", "--no-color"},
      {"list --verbose", "--verbose"},
      {"list -vv", "-vv"},
      {"add hello ", "<TEXT>"},
      {"add hello --tag x ", "<TEXT>"},
      {"list --limit=", "<N>"},
      {"rm 1 -", "--yes --dry-run -v --verbose --color --no-color -h --help"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(answer(complete_line(line)), expected) << "notes " << line;
}

}  // namespace

namespace {

// The names the parse asked the environment for, per command line: only the
// variables the chosen commands declare; none at all for a grammar without any.
TEST(ArgActions, OnlyDeclaredVariablesAreLookedUp) {
  cli::ParseOptions options;
  options.environment = test_environment;
  // The list is emptied before each parse, so an answer covers one command line. The result of the
  // parse is discarded, as only the lookups matter here.
  const auto asked = [&](const Command& root, std::vector<std::string> args) {
    looked_up().clear();
    (void)cli::parse(root, args, options);
    // The lambda's deduced return type drops the reference, so each call returns a copy that the
    // next clear() cannot empty.
    return looked_up();
  };
  const Command root = notes::grammar();
  // ElementsAre fixes order and number, so a second lookup of the same name would fail too.
  // NOTES_PRIORITY belongs to `add`, which was not chosen, and is not asked for. In the next line
  // `--limit 2` already settles the limit, so its variable is left alone.
  EXPECT_THAT(asked(root, {"notes", "list"}), testing::ElementsAre("NOTES_LIMIT", "NOTES_PAGER"));
  EXPECT_THAT(asked(root, {"notes", "list", "--limit", "2"}), testing::ElementsAre("NOTES_PAGER"));
  EXPECT_THAT(asked(root, {"notes", "rm", "1", "--yes"}), testing::IsEmpty());
  Command plain("plain");
  // An argument with a default but no variable: having to fall back to the default must not cause
  // a lookup by itself.
  plain.add_arg(Arg::option("limit", "N").with_kind(ValueKind::U32).with_default("3"));
  EXPECT_THAT(asked(plain, {"plain"}), testing::IsEmpty());
}

// Sets (or with an empty value, on Windows, removes) a variable of this process.
int set_variable(const char* name, const char* value) {
#ifdef _WIN32
  return _putenv_s(name, value);
#else
  // setenv() with an empty value would leave the variable set but empty, whereas _putenv_s()
  // removes it. Removing it here makes "" mean the same on both platforms. All three calls return
  // 0 on success, which the tests assert.
  return *value == '\0' ? unsetenv(name) : setenv(name, value, 1);
#endif
}

// Without a lookup of its own, a parse reads the process environment.
TEST(ArgActions, TheProcessEnvironmentIsTheDefault) {
  ASSERT_EQ(set_variable("NOTES_LIMIT", "9"), 0);
  // No options are passed, which is the point: the lookup has to come from the defaults of
  // ParseOptions.
  cli::Result<cli::Matches, cli::Error> result =
      cli::parse(notes::grammar(), std::vector<std::string>{"notes", "list"});
  // Removed before the result is checked: ASSERT_TRUE leaves the test on failure, and the variable
  // would otherwise stay set for the tests that run later in this process.
  ASSERT_EQ(set_variable("NOTES_LIMIT", ""), 0);
  ASSERT_TRUE(result);
  // take_subcommand() returns a temporary that ends with this statement, so the matches are moved
  // into an object of their own; a reference to them would dangle in the checks below.
  cli::Matches list = std::move(result->take_subcommand()->matches);
  EXPECT_EQ(list.source("limit"), cli::ValueSource::EnvironmentVariable);
  EXPECT_EQ(list.take_one<std::uint32_t>("limit"), 9U);
}

// The process environment is searched in place, without getenv(): it finds
// what getenv() finds, for a name that another one begins with or that
// begins another, and for a name with a null character, which ends it.
TEST(ArgActions, TheProcessEnvironmentIsReadAsGetenvReadsIt) {
  ASSERT_EQ(set_variable("VORN_SCAN_AB", "1"), 0);
  ASSERT_EQ(set_variable("VORN_SCAN_ABC", "2"), 0);
  // With AB and ABC set, `A` is only the start of a name that exists, `AX` has the length of `AB`
  // but another last letter, and `ABCD` runs past both. The sixth needs its length spelled out, as
  // a view made from the literal alone would stop at the null: 12 characters, the null, the `C`
  // and the literal's closing null make 15.
  const std::string_view names[] = {"VORN_SCAN_AB",
                                    "VORN_SCAN_ABC",
                                    "VORN_SCAN_A",
                                    "VORN_SCAN_AX",
                                    "VORN_SCAN_ABCD",
                                    std::string_view("VORN_SCAN_AB\0C", 15),
                                    ""};
  std::vector<std::optional<std::string>> found;
  std::vector<std::optional<std::string>> expected;
  for (const std::string_view name : names) {
    found.push_back(cli::environment_variable(name));
    // The result points into the environment itself, so it is copied into a string before the
    // variables are removed below. The temporary name lives until the call has returned.
    const char* value = std::getenv(std::string(name).c_str());  // NOLINT(concurrency-mt-unsafe): one thread
    expected.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  ASSERT_EQ(set_variable("VORN_SCAN_AB", ""), 0);
  ASSERT_EQ(set_variable("VORN_SCAN_ABC", ""), 0);
  EXPECT_EQ(found, expected);
  // Comparing the two lists alone would also pass if both lookups found nothing; these two checks
  // make sure that the plain name and the one with the null really give the value.
  EXPECT_EQ(found[0], "1");
  EXPECT_EQ(found[5], "1");
}

}  // namespace

namespace {

constexpr std::string_view ghost[] = {"ghost"};
// The fields are the other argument's id, the value it must have, and the default to take then;
// nullopt stands for whatever value was given. The first entry is faulty because `n` is a u32 and
// `many` is no number, the second because no argument has the id `ghost`.
constexpr cli::ConditionalDefault bad_defaults[] = {{"n", "many", "x"}, {"ghost", std::nullopt, "x"}};

// Declares the argument under test next to a sound option `n`, which some cases rely on: its long
// name clashes with the negation `n`, and its u32 kind rejects the word `many`. The prefix `t:` in
// the messages is this command's name.
std::vector<std::string> problems_of(const Arg& arg) {
  Command root("t");
  root.add_arg(Arg::option("n", "N").with_kind(ValueKind::U32));
  root.add_arg(arg);
  return cli::definition_problems(root);
}

// ElementsAre demands the exact list, so each declaration must give its own message and no
// follow-up ones. When a new check is added, it can show up here as an extra message on a
// declaration that is faulty for another reason.
TEST(ArgActions, TheDefinitionCheckNamesFaultyDeclarations) {
  using testing::ElementsAre;
  EXPECT_THAT(problems_of(Arg::counter("v").with_long("verbose").with_kind(ValueKind::U32)),
              ElementsAre("t: argument 'v' is counted but not of kind u64"));
  EXPECT_THAT(problems_of(Arg::positional("tag", "TAG").with_collect()),
              ElementsAre("t: argument 'tag' is collected but positional (a list or trailing positional collects)"));
  EXPECT_THAT(problems_of(Arg::flag("tag").with_collect()),
              ElementsAre("t: argument 'tag' is a collected flag (a counted flag counts)"));
  Arg split = Arg::option("tag", "T");
  split.delimiter = ',';
  EXPECT_THAT(problems_of(split), ElementsAre("t: argument 'tag' has a delimiter but is not collected"));
  EXPECT_THAT(problems_of(Arg::option("tag", "T").with_list()),
              ElementsAre("t: argument 'tag' is a list but not positional"));
  EXPECT_THAT(problems_of(Arg::option("tag", "T").with_negation("no-tag")),
              ElementsAre("t: argument 'tag' has a negation but is not a flag"));
  EXPECT_THAT(problems_of(Arg::flag("tag").with_negation("n")),
              ElementsAre("t: argument 'tag' has the negation 'n' that another long name takes"));
  // Only a negatable flag may carry a default, as `--no-tag` is what could turn it off again, and
  // the word has to be `true` or `false`. The plain flag after this one is refused even with
  // `true`.
  EXPECT_THAT(problems_of(Arg::flag("tag").with_negation("no-tag").with_default("yes")),
              ElementsAre("t: argument 'tag' is a negatable flag whose default is neither 'true' nor 'false'"));
  EXPECT_THAT(problems_of(Arg::flag("tag").with_default("true")),
              ElementsAre("t: argument 'tag' is a flag with a default"));
  EXPECT_THAT(problems_of(Arg::positional("tag", "TAG").with_global()),
              ElementsAre("t: argument 'tag' is global but not named"));
  // Two faults in one declaration are both reported: the check does not stop at the first.
  EXPECT_THAT(
      problems_of(Arg::option("tag", "T").with_needs("tag").with_required_unless(ghost)),
      ElementsAre("t: argument 'tag' needs itself", "t: argument 'tag' is required unless undeclared id 'ghost'"));
  EXPECT_THAT(problems_of(Arg::option("tag", "T").with_defaults_if(bad_defaults)),
              ElementsAre("t: argument 'tag' has a default that depends on a value 'many' that 'n' rejects",
                          "t: argument 'tag' has a default that depends on undeclared id 'ghost'"));
  // The field is assigned directly, without the builder, so the declaration looks complete to a
  // reader although the parse would pass over it.
  Arg hand_made = Arg::option("tag", "T");
  hand_made.env = "TAG";
  // Another builder set, but not env's: the parse still would not read the variable.
  Arg half_made = Arg::option("tag", "T").with_global();
  half_made.env = "TAG";
  for (const Arg& arg : {hand_made, half_made}) {
    EXPECT_THAT(problems_of(arg),
                ElementsAre("t: argument 'tag' sets env, needs, required_unless, defaults_if, global or negation "
                            "without its builder, so the parse would not look for it"));
  }
}

TEST(ArgActions, TheDefinitionCheckRefusesAListBeforeAPositionalAndAGlobalNameTakenBelow) {
  Command root("t");
  root.add_arg(Arg::flag("quiet").with_short('q').with_global());
  // A reference to the subcommand stored in the root; with a plain `Command` the arguments below
  // would go to a copy and the check would find nothing wrong.
  Command& sub = root.add_subcommand("go");
  sub.add_arg(Arg::positional("words", "WORD").with_list());
  sub.add_arg(Arg::positional("last", "LAST"));
  // The long names differ, but `-q` is also the short name of the root's global `quiet`, which is
  // accepted after `go` as well and would be ambiguous there. Messages about a subcommand carry
  // its path, `t go`.
  sub.add_arg(Arg::flag("quick").with_short('q'));
  EXPECT_THAT(cli::definition_problems(root),
              testing::ElementsAre("t go: takes a name of global argument 'quiet'",
                                   "t go: argument 'words' is a list but positional 'last' comes after it"));
}

// A flag's conditional default and a condition on a flag's value are the
// words "true" and "false": a flag's own value parse takes any word as true,
// so "false" once gave true, and a condition on "false" held when the flag was true.
constexpr cli::ConditionalDefault quiet_when_no_color[] = {{"color", "false", "true"}};
// Without a value to compare, the condition holds as soon as `color` is given, be it as --color or
// as --no-color; both switch `loud` off.
constexpr cli::ConditionalDefault loud_when_color[] = {{"color", std::nullopt, "false"}};

Command condition_grammar() {
  Command root("t");
  root.add_arg(Arg::flag("color").with_negation("no-color"));
  root.add_arg(Arg::flag("quiet").with_defaults_if(quiet_when_no_color));
  // The conditional default is tried first, and `true` applies only when its condition does not
  // hold. The negation has to be there, since a flag without one may not have a default.
  root.add_arg(Arg::flag("loud").with_defaults_if(loud_when_color).with_negation("no-loud").with_default("true"));
  return root;
}

TEST(ArgActions, ConditionsOnFlagsReadTrueAndFalse) {
  const Command root = condition_grammar();
  EXPECT_THAT(cli::definition_problems(root), testing::IsEmpty());
  // With no words at all, `quiet` stays false: a color that was not given does not meet the
  // condition on `false`, only --no-color does. `--no-color` then gives quiet true and loud false.
  // In the last line --loud beats the false that --color would bring.
  const struct {
    std::vector<std::string> words;
    bool quiet;
    bool loud;
  } lines[] = {
      {{"t"}, false, true},
      {{"t", "--color"}, false, false},
      {{"t", "--no-color"}, true, false},
      {{"t", "--no-color", "--quiet"}, true, false},
      {{"t", "--color", "--loud"}, false, true},
  };
  for (const auto& line : lines) {
    cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, line.words);
    // ASSERT ends the test here, because the lines below dereference the result. The last word is
    // printed to tell which line failed.
    ASSERT_TRUE(parsed) << line.words.back();
    EXPECT_EQ(parsed->take_one<bool>("quiet"), line.quiet) << line.words.back();
    EXPECT_EQ(parsed->take_one<bool>("loud"), line.loud) << line.words.back();
  }
}

constexpr cli::ConditionalDefault wide_tabs[] = {{"wide", std::nullopt, "8"}};

// Only the arguments from the first to the last that declares a relation are
// looked at for conditional defaults: those before and after them, a flag
// the condition names among them, still take their own defaults.
TEST(ArgActions, ArgumentsAroundAConditionalDefaultKeepTheirOwnDefaults) {
  // Only `tab` declares a condition, so it is both the first and the last such argument, and
  // `wide`, which the condition names, is declared after it. The tab width is 4 by default, 8 with
  // --wide, and 3 when given, whatever --wide says.
  Command root("t");
  root.add_arg(Arg::option("before", "N").with_kind(ValueKind::U32).with_default("1"));
  root.add_arg(Arg::option("tab", "N").with_kind(ValueKind::U32).with_defaults_if(wide_tabs).with_default("4"));
  root.add_arg(Arg::flag("wide"));
  root.add_arg(Arg::option("after", "N").with_kind(ValueKind::U32).with_default("2"));
  EXPECT_THAT(cli::definition_problems(root), testing::IsEmpty());
  const struct {
    std::vector<std::string> words;
    std::uint32_t tab;
    bool wide;
  } lines[] = {
      {{"t"}, 4, false},
      {{"t", "--wide"}, 8, true},
      {{"t", "--wide", "--tab", "3"}, 3, true},
  };
  for (const auto& line : lines) {
    cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, line.words);
    // The number of words is enough to name the line, as the three have 1, 2 and 4.
    ASSERT_TRUE(parsed) << line.words.size();
    EXPECT_EQ(parsed->take_one<std::uint32_t>("before"), 1U) << line.words.size();
    EXPECT_EQ(parsed->take_one<std::uint32_t>("tab"), line.tab) << line.words.size();
    EXPECT_EQ(parsed->take_one<bool>("wide"), line.wide) << line.words.size();
    EXPECT_EQ(parsed->take_one<std::uint32_t>("after"), 2U) << line.words.size();
  }
}

// An environment variable may say `yes` or `on` for a flag, but a condition may not: here `yes` is
// the value compared with, and below `on` is the default to be taken. They are separate checks
// with separate messages.
constexpr cli::ConditionalDefault flag_word_yes[] = {{"color", "yes", "true"}};
constexpr cli::ConditionalDefault flag_value_on[] = {{"color", std::nullopt, "on"}};

TEST(ArgActions, TheDefinitionCheckRefusesAFlagConditionOtherThanTrueOrFalse) {
  Command root("t");
  root.add_arg(Arg::flag("color").with_negation("no-color"));
  root.add_arg(Arg::flag("quiet").with_defaults_if(flag_word_yes));
  root.add_arg(Arg::flag("loud").with_defaults_if(flag_value_on));
  EXPECT_THAT(
      cli::definition_problems(root),
      testing::ElementsAre("t: argument 'quiet' has a default that depends on a value 'yes' of flag 'color' that "
                           "is neither 'true' nor 'false'",
                           "t: argument 'loud' is a flag whose conditional default is neither 'true' nor "
                           "'false': 'on'"));
}

// A global option that takes a value, needs met by the environment, a
// positional required unless a flag is given, and possible values of a number:
// t [-p/--profile NAME (global)] [--region R (env T_REGION)] [--key K (needs --region)] [--level N (u32: 1 or 3)]
//   run [TARGET (required unless --all)] [--all]
constexpr cli::Choice levels[] = {{"1", {}}, {"3", {}}};

// `region` may come from its variable alone, which is how the need of `key` can be met without an
// option on the command line. `target` is declared without a list and is not always required, so
// messages show it as `[TARGET]`.
Command relations_grammar() {
  Command root("t");
  root.add_arg(Arg::option("profile", "NAME").with_short('p').with_global());
  root.add_arg(Arg::option("region", "R").with_env("T_REGION"));
  root.add_arg(Arg::option("key", "K").with_needs("region"));
  root.add_arg(Arg::option("level", "N").with_kind(ValueKind::U32).with_choices(levels));
  Command& run = root.add_subcommand("run");
  run.add_arg(Arg::positional("target", "TARGET").with_required_unless("all"));
  run.add_arg(Arg::flag("all"));
  return root;
}

// The rows start with `notes` while the command is called `t`: the first word is not matched
// against the name, and the outcome shows the declared one. A --profile after `run` is stored at
// the root, so together with an earlier `-p` it is a repeat. Level 2 is a valid u32 and fails only
// because it is not among the choices.
TEST(ArgActions, GlobalsWithValuesNeedsFromTheEnvironmentAndChoicesOfNumbers) {
  const Command root = relations_grammar();
  EXPECT_THAT(cli::definition_problems(root), testing::IsEmpty());
  const std::string run_x = R"( > run{target="x" all=false@default})";
  test_support::expect_outcomes(
      {{{"notes", "run", "x", "--profile", "dev"}, R"(t{profile="dev" region=none key=none level=none})" + run_x},
       {{"notes", "run", "x", "-pdev"}, R"(t{profile="dev" region=none key=none level=none})" + run_x},
       {{"notes", "-p", "a", "run", "x", "--profile=b"},
        "ArgumentConflict: the argument '--profile <NAME>' cannot be used multiple times"},
       {{"notes", "--key", "k", "run", "x"},
        R"(t{profile=none region="eu"@env key="k" level=none})" + run_x,
        {{"T_REGION", "eu"}}},
       {{"notes", "--key", "k", "run", "x"},
        "MissingRequiredArgument: the argument '--key <K>' requires '--region <R>', which was not provided"},
       {{"notes", "run"}, "MissingRequiredArgument: the argument '[TARGET]' is required unless '--all' is given"},
       {{"notes", "run", "--all"}, R"(t{profile=none region=none key=none level=none} > run{target=none all=true})"},
       {{"notes", "--level", "3", "run", "x"}, R"(t{profile=none region=none key=none level=3})" + run_x},
       {{"notes", "--level", "2", "run", "x"},
        "InvalidValue: invalid value '2' for '--level <N>': expected one of 1, 3"}},
      outcome_in(root));
}

}  // namespace
