// Global arguments declared two levels above the command that reads them,
// negative numbers as positional values, and lists with possible values, on
// the fleet grammar (fleet_grammar.hpp): lines that parse with their values
// and lines that fail with their message, whole help pages, completion
// answers, and the tool schema and calls of a tool two levels down.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/completion/complete.hpp"
#include "fleet_grammar.hpp"

namespace {

using cli::Arg;
using cli::Command;
using cli::ValueKind;

template <class T>
void add_numbers(cli::Matches& matches, const Arg& arg, std::vector<std::string>& values) {
  for (T n : matches.take_all<T>(arg.id).value_or(std::vector<T>{})) values.push_back(std::to_string(n));
}

// `id=value` per argument given, in declaration order, lists in brackets; then
// " > " and the subcommand's.
std::string describe(const Command& command, cli::Matches matches) {
  std::string out(command.name());
  out += '{';
  for (const Arg& arg : command.args()) {
    std::vector<std::string> values;
    switch (arg.kind) {
      case ValueKind::Text:
        for (std::string& text : matches.take_all(arg.id).value_or(std::vector<std::string>{})) values.push_back(text);
        break;
      case ValueKind::Path:
        for (auto& path :
             matches.take_all<std::filesystem::path>(arg.id).value_or(std::vector<std::filesystem::path>{}))
          values.push_back(path.string());
        break;
      case ValueKind::U64: add_numbers<std::uint64_t>(matches, arg, values); break;
      case ValueKind::U32: add_numbers<std::uint32_t>(matches, arg, values); break;
      case ValueKind::I32: add_numbers<std::int32_t>(matches, arg, values); break;
      case ValueKind::I64: add_numbers<std::int64_t>(matches, arg, values); break;
      case ValueKind::F64:
        for (double n : matches.take_all<double>(arg.id).value_or(std::vector<double>{})) {
          std::string text = std::to_string(n);
          text.erase(text.find_last_not_of('0') + 1);
          values.push_back(text);
        }
        break;
      case ValueKind::Flag:
        if (matches.take_one<bool>(arg.id).value_or(false)) values.emplace_back("true");
        break;
      case ValueKind::Custom: break;  // the fleet grammar declares none
    }
    if (values.empty() || (arg.repeat == cli::Repeat::Count && values.front() == "0")) continue;
    if (out.back() != '{') out += ' ';
    out += std::string(arg.id) + '=';
    if (arg.is_repeatable()) out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : ",") + values[i];
    if (arg.is_repeatable()) out += ']';
  }
  out += '}';
  if (std::optional<cli::SubcommandMatch> sub = matches.take_subcommand()) {
    out += " > " + describe(*command.find_subcommand(sub->name), std::move(sub->matches));
  }
  return out;
}

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words{"ship"};
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The values the command line parses to, or the error's kind, message and tip.
std::string outcome_of(const std::vector<std::string>& args) {
  const Command root = fleet::grammar();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (result) return describe(root, std::move(*result));
  return test_support::error_outcome(result.error());
}

TEST(LayeredGlobals, TheFleetGrammarIsSane) {
  EXPECT_THAT(cli::definition_problems(fleet::grammar()), testing::IsEmpty());
}

// A global is read after every subcommand below the command that declares
// it, into that command's values, and held to its rules there.
TEST(LayeredGlobals, GlobalsOfEveryLevelAboveAreReadTwoLevelsDown) {
  test_support::expect_outcomes(
      {
          {words_of("fleet move hms 1 -v --dir logs -vn --log=net --log ui"),
           "ship{verbose=2 log=[net,ui]} > fleet{dir=logs dry_run=true} > move{ship=hms dx=1}"},
          {words_of("-q fleet --dir a move hms 1"), "ship{quiet=true} > fleet{dir=a} > move{ship=hms dx=1}"},
          {words_of("fleet tag hms --kind crew --kind fuel low high -q"),
           "InvalidValue: invalid value '-q' for '<DECK>...': expected one of low, mid, high"},  // a trailing list
                                                                                                 // takes every word
          {words_of("fleet move hms 1 -q -v"),
           "ArgumentConflict: the argument '--verbose' cannot be used with '--quiet'"},
          {words_of("fleet move hms 1 -n -n"),
           "ArgumentConflict: the argument '--dry-run' cannot be used multiple times"},
          {words_of("fleet move hms 1 --log=grey"),
           "InvalidValue: invalid value 'grey' for '--log <TOPIC>': expected one of net, disk, ui"},
          {words_of("port x --dir a"), "UnknownArgument: unexpected argument '--dir' found"},
          {words_of("fleet tag hms --kind wood low"),
           "InvalidValue: invalid value 'wood' for '--kind <K>': expected one of cargo, crew, fuel"},
          {words_of("fleet tag hms low attic"),
           "InvalidValue: invalid value 'attic' for '<DECK>...': expected one of low, mid, high"},
      },
      outcome_of);
}

// -3 and -2.5 fill a signed or floating positional where no short option
// takes that character; every other word reads as before.
TEST(LayeredGlobals, NegativeNumbersFillSignedPositionals) {
  test_support::expect_outcomes(
      {
          {words_of("fleet move hms -3"), "ship{} > fleet{} > move{ship=hms dx=-3}"},
          {words_of("fleet move hms -3 -2.5"), "ship{} > fleet{} > move{ship=hms dx=-3 keel=-2.5}"},
          {words_of("fleet move hms 4 -.5"), "ship{} > fleet{} > move{ship=hms dx=4 keel=-0.5}"},
          {words_of("fleet move hms 4 -4e1"), "ship{} > fleet{} > move{ship=hms dx=4 keel=-40.}"},
          {words_of("fleet move hms 4 -1e2"),
           "InvalidValue: invalid value '-1e2' for '[KEEL]': the number is too small (at least -50)"},
          {words_of("fleet move hms --speed 3 -4 -v"), "ship{verbose=1} > fleet{} > move{ship=hms dx=-4 speed=3}"},
          {words_of("fleet shift -2 -7 4"), "ship{} > fleet{} > shift{delta=[-2,-7,4]}"},
          {words_of("fleet shift -1 -2"), "ship{} > fleet{} > shift{once=true delta=[-2]}"},
          {words_of("fleet shift -- -1"), "ship{} > fleet{} > shift{delta=[-1]}"},
          {words_of("fleet move hms -9223372036854775809"),
           "InvalidValue: invalid value '-9223372036854775809' for '<DX>': the number is too small (at least "
           "-9223372036854775808)"},
          {words_of("fleet move hms -1e3"),
           "InvalidValue: invalid value '-1e3' for '<DX>': expected a whole number in decimal digits"},
          {words_of("fleet move hms -x"), "UnknownArgument: unexpected argument '-x' found"},
          {words_of("fleet move -3"),
           "UnknownArgument: unexpected argument '-3' found (tip: to pass '-3' as a value, use '-- -3')"},
          {words_of("port -3"),
           "UnknownArgument: unexpected argument '-3' found (tip: to pass '-3' as a value, use '-- -3')"},
          {words_of("port ab --berth -3"), "ship{} > port{name=ab berth=-3}"},
          {words_of("fleet shift -1"),
           "MissingRequiredArgument: the following required argument was not provided: <DELTA>..."},
      },
      outcome_of);
}

std::string text_of(std::string_view line) {
  cli::Result<cli::Matches, cli::Error> result = cli::parse(fleet::grammar(), words_of(line));
  return result ? "parsed" : result.error().text();
}

// The help of a command two levels down lists the globals of both levels
// above, whether it is asked with --help or through a `help` chain; a global
// with a heading stands under it, as on its own command's page.
TEST(LayeredGlobals, HelpTwoLevelsDownListsEveryGlobalAbove) {
  const std::string move_help = R"(Move a ship

Usage: ship fleet move [OPTIONS] <SHIP> <DX> [KEEL]

Arguments:
  <SHIP>                Its name
  <DX>                  Eastward, in cables
  [KEEL]                Keel depth, in metres [range: -50 to -0.5]

Options:
      --speed <N>       In knots [range: 1 to 30]
  -v, --verbose         Say more
  -q, --quiet           Say less
      --dir <DIR>       The log folder
  -n, --dry-run         Change nothing
  -h, --help            Print help

Logging:
      --log <TOPIC>...  What to log

                        Possible values:
                        - net: Connections
                        - disk
                        - ui
)";
  EXPECT_EQ(text_of("fleet move --help"), move_help);
  EXPECT_EQ(text_of("help fleet move"), move_help);
  EXPECT_EQ(text_of("fleet help move"), move_help);
  EXPECT_EQ(text_of("-v fleet -n move -h"), move_help);
  const std::string fleet_help = R"(Work on the whole fleet

Usage: ship fleet [OPTIONS] <COMMAND>

Commands:
  move   Move a ship
  tag    Tag a ship's load
  shift  Shift every ship's place in line
  help   Print this message or the help of the given subcommand(s)

Options:
      --dir <DIR>       The log folder
  -n, --dry-run         Change nothing
  -v, --verbose         Say more
  -q, --quiet           Say less
  -h, --help            Print help

Logging:
      --log <TOPIC>...  What to log

                        Possible values:
                        - net: Connections
                        - disk
                        - ui
)";
  EXPECT_EQ(text_of("fleet --help"), fleet_help);
  EXPECT_EQ(text_of("help fleet"), fleet_help);
}

// "fleet move x -" gives the words {"ship", "fleet", "move", "x"} and the current word "-".
std::string answer(std::string_view line) {
  const std::size_t cut = line.rfind(' ');
  const std::string_view current = cut == std::string_view::npos ? line : line.substr(cut + 1);
  const std::vector<std::string> words = words_of(cut == std::string_view::npos ? "" : line.substr(0, cut));
  const cli::Completion completion = cli::complete(fleet::grammar(), words, current);
  std::string out;
  for (const cli::Candidate& candidate : completion.candidates) out += (out.empty() ? "" : " ") + candidate.word;
  if (completion.value) {
    out += (out.empty() ? "<" : " <") + completion.value->name + ">";
    if (completion.value->is_path) out += "(path)";
  }
  return out;
}

// Completion two levels down offers the globals of both levels above and
// their values, leaves out one given once or in conflict with one given,
// and reads a negative number as the positional the parse would fill.
TEST(LayeredGlobals, CompletionOffersGlobalsOfEveryLevelAbove) {
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"fleet move hms 1 -", "--speed -v --verbose -q --quiet --log --dir -n --dry-run -h --help <KEEL>"},
      {"-q fleet move hms 1 -", "--speed --log --dir -n --dry-run -h --help <KEEL>"},
      {"fleet -n move hms 1 -v --", "--speed --verbose --log --dir --help"},
      {"fleet move hms 1 --dir a --log ui --", "--speed --verbose --quiet --log --dry-run --help"},
      {"fleet move hms 1 --log=", "--log=net --log=disk --log=ui <TOPIC>"},
      {"fleet move hms 1 --log d", "disk <TOPIC>"},
      {"fleet move hms 1 --dir ", "<DIR>(path)"},
      {"fleet move hms 1 --dir=l", "<DIR>(path)"},
      {"fleet move hms 1 -vq", ""},
      {"fleet move hms 1 -vn", "-vn"},
      {"fleet move hms -3", "<DX>"},
      {"fleet move hms -3 -2.5", "<KEEL>"},
      {"fleet move hms -3 -x", ""},
      {"fleet shift -1", "-1"},
      {"fleet shift -2", "<DELTA>"},
      {"fleet tag hms --kind ", "cargo crew fuel <K>"},
      {"fleet tag hms low ", "low mid high <DECK>"},
      {"help fleet ", "move tag shift"},
      {"port x -", "--berth -v --verbose -q --quiet --log -h --help"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(answer(line), expected) << "ship " << line;
}

}  // namespace
