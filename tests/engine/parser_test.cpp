/*
 * Runs command lines through cli::parse with the toy grammar and compares what comes back, as
 * text, with tables of expected outcomes. Helpers such as toy_outcome, toy_kind, placed_usage and
 * ending each build a grammar, parse the words, and reduce either the matches or the error to one
 * string, which test_support::expect_outcomes sets against the row. For help and usage the
 * expected side comes from help_outcome and usage_at, which call the renderers directly on the
 * command the parse should have stopped at, so those rows check the choice of command and path
 * rather than the wording. The remaining tests call parse themselves, where they need other
 * options, another grammar or a memory resource. One of these replaces the process-wide default
 * memory resource and has to put it back before anything else runs.
 */
#include "cli/describe/help/program_name.hpp"
#include "cli/parse/read/parse.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render.hpp"
#include "cli/describe/help/usage.hpp"
#include "toy_grammar.hpp"

namespace {

using cli::ErrorKind;
using toy::argv;

// What `toy poll` matches when only the id is given.
constexpr std::string_view poll_defaults =
    "toy{verbose=false} > poll{id=\"myid\" mode=\"listen\" once=false live=false timeout=500 limit=none message=none "
    "file=none}";

// toy::describe of the matches, or the error's kind, message and tip. An
// error also ends the process as its kind says: help and the version asked
// for on stdout with status 0, everything else on stderr with status 2.
std::string toy_outcome(const std::vector<std::string>& args) {
  // The grammar is declared before the result, so it is destroyed after it and is still there when
  // describe is given both.
  const cli::Command root = toy::grammar();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  // A line that unexpectedly matches is described in full instead of being reported as a bare
  // failure, so a wrong row in a table of errors shows what the parser made of the words.
  if (result) return toy::describe(root, std::move(result).value());
  const cli::Error& error = result.error();
  // DisplayHelpOnMissingArgumentOrSubcommand is left out on purpose of the kinds that count as
  // asked for: a bare `toy` prints the same help page as `toy --help`, but must end with status 2
  // on stderr.
  const bool asked = error.kind() == ErrorKind::DisplayHelp || error.kind() == ErrorKind::DisplayVersion;
  // EXPECT rather than ASSERT, here and below: gtest's ASSERT macros return without a value, which
  // a function returning a string cannot do. After a mismatch the helper therefore goes on and
  // still hands its text to the table.
  EXPECT_EQ(error.exit_status(), asked ? 0 : 2) << error.debug_text();
  EXPECT_EQ(error.use_stderr(), !asked) << error.debug_text();
  return test_support::error_outcome(error);
}

// The kind alone of the error the command line ends in.
std::string toy_kind(const std::vector<std::string>& args) {
  const cli::Command root = toy::grammar();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  // The description of the matches begins with the root's braces, as in `toy{verbose=false}`, so
  // it can never equal the name of a kind and the row fails visibly.
  if (result) return toy::describe(root, std::move(result).value());
  return test_support::kind_outcome(result.error());
}

// The help display of the command at `shown_command` (subcommand names from
// the root), named `path`, as toy_outcome writes it.
std::string help_outcome(ErrorKind kind, const std::vector<std::string_view>& shown_command, std::string_view path) {
  const cli::Command root = toy::grammar();
  // command_at walks down from the root by name, and an empty list stands for the root itself. The
  // pointer is used while `root` is still in scope, and only finished text leaves the function.
  const cli::Command* shown = toy::command_at(root, shown_command);
  // A misspelt name in a table yields a text that no parse outcome has, so the row fails with the
  // path in it instead of dereferencing null.
  if (shown == nullptr) return "no command " + std::string(path);
  // The third argument is the depth below the root, taken from the number of names: 0 for `toy`, 1
  // for `toy poll`, 2 for `toy live start`. The path is passed separately because the program may
  // have been called by another name, as with `toy-dev`.
  return std::string(cli::to_string(kind)) + ": " + cli::render_help(*shown, path, shown_command.size(), {});
}

// `poll myid` with one field of the expected text replaced, e.g. with_poll({{"message=none", "message=\"hi\""}}).
std::string with_poll(std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) {
  // The constant is copied first and stays as it is for the next row. The first text of each pair
  // must be spelt just as in poll_defaults, quotes included, so a change of the defaults or of
  // describe's format has to be carried into the pairs as well.
  return test_support::replaced(std::string(poll_defaults), replacements);
}

// Each row gives the whole description of the matches, defaults included, so an argument that was
// set by mistake shows up too. With `poll --once -- -- -h` the flag is read first, the first `--`
// ends the options and is dropped, the second `--` becomes the id and `-h` becomes the mode, with
// no help shown.
TEST(Parse, CommandLinesThatMatch) {
  // The echo rows depend on when the trailing list opens. In `echo -n a -n` the first -n is still
  // the flag, `a` opens the list, and the second -n is a word, giving words=["a","-n"]. A `--`
  // before the first value is consumed, as in `echo -- -n x`, while one after it is kept as a
  // word. Clusters are order-sensitive in the same way: `-om hi` sets once and then takes `hi`,
  // but `-mo` takes `o` as the message.
  test_support::expect_outcomes(
      {
          // Defaults, flags false when absent, every value typed by its kind.
          {argv({"poll", "myid"}), std::string(poll_defaults)},
          {argv({"poll", "myid", "wait", "--once", "--live", "--timeout", "0", "--limit", "7", "--message", "hi",
                 "--file", "a/b"}),
           "toy{verbose=false} > poll{id=\"myid\" mode=\"wait\" once=true live=true timeout=0 limit=7 message=\"hi\" "
           "file=path\"a/b\"}"},
          // Options and flags before, between and after positionals.
          {argv({"poll", "--once", "myid"}), with_poll({{"once=false", "once=true"}})},
          {argv({"poll", "myid", "--once", "wait"}),
           with_poll({{"mode=\"listen\"", "mode=\"wait\""}, {"once=false", "once=true"}})},
          {argv({"poll", "--timeout=9", "myid", "-m", "x y", "wait", "--live"}),
           with_poll({{"mode=\"listen\"", "mode=\"wait\""},
                      {"live=false", "live=true"},
                      {"timeout=500", "timeout=9"},
                      {"message=none", "message=\"x y\""}})},
          // Every way of attaching a value to a name.
          {argv({"poll", "myid", "--message=hi"}), with_poll({{"message=none", "message=\"hi\""}})},
          {argv({"poll", "myid", "-m", "hi"}), with_poll({{"message=none", "message=\"hi\""}})},
          {argv({"poll", "myid", "-mhi"}), with_poll({{"message=none", "message=\"hi\""}})},
          {argv({"poll", "myid", "-m=hi"}), with_poll({{"message=none", "message=\"hi\""}})},
          {argv({"poll", "myid", "--message=a=b"}), with_poll({{"message=none", "message=\"a=b\""}})},
          {argv({"poll", "myid", "--message="}), with_poll({{"message=none", "message=\"\""}})},
          {argv({"poll", "myid", "-m="}), with_poll({{"message=none", "message=\"\""}})},
          // A cluster of short names: flags first, then an option that takes the rest or the next word.
          {argv({"poll", "myid", "-om", "hi"}),
           with_poll({{"once=false", "once=true"}, {"message=none", "message=\"hi\""}})},
          {argv({"poll", "myid", "-omhi"}),
           with_poll({{"once=false", "once=true"}, {"message=none", "message=\"hi\""}})},
          {argv({"poll", "myid", "-mo"}), with_poll({{"message=none", "message=\"o\""}})},
          // An attached value may begin with '-'.
          {argv({"poll", "myid", "--message=-x"}), with_poll({{"message=none", "message=\"-x\""}})},
          {argv({"poll", "myid", "-m=-x"}), with_poll({{"message=none", "message=\"-x\""}})},
          {argv({"poll", "myid", "-m-x"}), with_poll({{"message=none", "message=\"-x\""}})},
          {argv({"poll", "myid", "--message=--help"}), with_poll({{"message=none", "message=\"--help\""}})},
          {argv({"poll", "myid", "--timeout=+1"}), with_poll({{"timeout=500", "timeout=1"}})},
          // A lone '-' is a plain value.
          {argv({"poll", "-"}), with_poll({{"id=\"myid\"", "id=\"-\""}})},
          {argv({"poll", "myid", "-"}), with_poll({{"mode=\"listen\"", "mode=\"-\""}})},
          {argv({"poll", "myid", "-m", "-"}), with_poll({{"message=none", "message=\"-\""}})},
          {argv({"poll", "myid", "--file", "-"}), with_poll({{"file=none", "file=path\"-\""}})},
          // '--' ends option parsing: later words are positional values, '--' itself included.
          {argv({"poll", "--", "-x"}), with_poll({{"id=\"myid\"", "id=\"-x\""}})},
          {argv({"poll", "myid", "--", "--once"}), with_poll({{"mode=\"listen\"", "mode=\"--once\""}})},
          {argv({"poll", "myid", "--", "--help"}), with_poll({{"mode=\"listen\"", "mode=\"--help\""}})},
          {argv({"poll", "--once", "--", "--", "-h"}),
           with_poll({{"id=\"myid\"", "id=\"--\""}, {"mode=\"listen\"", "mode=\"-h\""}, {"once=false", "once=true"}})},
          {argv({"poll", "--", "myid"}), std::string(poll_defaults)},
          // Numbers: leading zeros, a leading '+', the largest values.
          {argv({"poll", "myid", "--timeout", "007"}), with_poll({{"timeout=500", "timeout=7"}})},
          {argv({"poll", "myid", "--timeout", "+5"}), with_poll({{"timeout=500", "timeout=5"}})},
          {argv({"poll", "myid", "--timeout=+0"}), with_poll({{"timeout=500", "timeout=0"}})},
          {argv({"poll", "myid", "--timeout", "18446744073709551615"}),
           with_poll({{"timeout=500", "timeout=18446744073709551615"}})},
          {argv({"poll", "myid", "--timeout", "0000000000000000000000018446744073709551615"}),
           with_poll({{"timeout=500", "timeout=18446744073709551615"}})},
          {argv({"poll", "myid", "--limit", "4294967295"}), with_poll({{"limit=none", "limit=4294967295"}})},
          {argv({"poll", "myid", "--limit=+0004294967295"}), with_poll({{"limit=none", "limit=4294967295"}})},
          // Paths keep their bytes, also bytes that are not UTF-8.
          {argv({"poll", "myid", "--file", "./x/../y z/"}), with_poll({{"file=none", "file=path\"./x/../y z/\""}})},
          {argv({"poll", "myid", "--file", "\xff\xfe"}), with_poll({{"file=none", "file=path\"\xff\xfe\""}})},
          // Texts in UTF-8.
          {argv({"poll", "gr\u00fc\u00df", "-m", "\u2192 \U0001F600"}),
           with_poll({{"id=\"myid\"", "id=\"gr\u00fc\u00df\""}, {"message=none", "message=\"\u2192 \U0001F600\""}})},
          // Without subcommands, 'help' is a plain word.
          {argv({"poll", "help"}), with_poll({{"id=\"myid\"", "id=\"help\""}})},
          // Alias and hidden subcommands; the primary name is recorded.
          {argv({"deliver", "bob"}), "toy{verbose=false} > send{target=\"bob\"}"},
          {argv({"send", "bob"}), "toy{verbose=false} > send{target=\"bob\"}"},
          {argv({"_sync"}), "toy{verbose=false} > _sync{peer=none}"},
          {argv({"_sync", "p1"}), "toy{verbose=false} > _sync{peer=\"p1\"}"},
          // A trailing list swallows every later word once it has its first value.
          {argv({"echo"}), "toy{verbose=false} > echo{no_newline=false words=none}"},
          {argv({"echo", "a"}), "toy{verbose=false} > echo{no_newline=false words=[\"a\"]}"},
          {argv({"echo", "a", "-v", "--all", "--help", "-h", "--", "-n", "b", "help"}),
           "toy{verbose=false} > echo{no_newline=false "
           "words=[\"a\",\"-v\",\"--all\",\"--help\",\"-h\",\"--\",\"-n\",\"b\","
           "\"help\"]}"},
          {argv({"echo", "-n", "a", "-n"}), "toy{verbose=false} > echo{no_newline=true words=[\"a\",\"-n\"]}"},
          {argv({"echo", "--", "-n", "x"}), "toy{verbose=false} > echo{no_newline=false words=[\"-n\",\"x\"]}"},
          {argv({"echo", "-", "-n"}), "toy{verbose=false} > echo{no_newline=false words=[\"-\",\"-n\"]}"},
          // Root flags before the subcommand; no subcommand at all where none is required.
          {argv({"-v", "poll", "myid"}), with_poll({{"verbose=false", "verbose=true"}})},
          {argv({"--verbose", "list"}), "toy{verbose=true} > list{all=false offline=false here=false}"},
          {argv({"-v"}), "toy{verbose=true}"},
          {argv({"--"}), "toy{verbose=false}"},
          {argv({"list", "--all", "--here"}), "toy{verbose=false} > list{all=true offline=false here=true}"},
          {argv({"list", "-f"}), "toy{verbose=false} > list{all=false offline=true here=false}"},
          // Nested levels.
          {argv({"live", "start", "s1"}), "toy{verbose=false} > live{dry_run=false} > start{id=\"s1\"}"},
          {argv({"live", "--dry-run", "stop"}), "toy{verbose=false} > live{dry_run=true} > stop{}"},
          {argv({"-v", "live", "--dry-run", "start", "--", "-s"}),
           "toy{verbose=true} > live{dry_run=true} > start{id=\"-s\"}"},
      },
      toy_outcome);
}

// Failures of every kind but the displays; each message names the word or
// the argument at fault.
TEST(Parse, CommandLinesThatFail) {
  // For a conflict between separate words the argument given later is named first: `--all
  // --offline` blames '--offline'. In the cluster `-af` both come from one word, and '--all' is
  // named first. A tip has to be usable where it is given: `poll -1` suggests `-- -1`, but `-1` at
  // the root, which takes no positional value, gets no tip. Likewise `-m -o` suggests `-m=-o`,
  // since a text may be `-o`, while `--timeout --once` gets none. The number rows go one past the
  // limits accepted in CommandLinesThatMatch.
  test_support::expect_outcomes(
      {
          {argv({"nope"}), "UnknownSubcommand: the subcommand 'nope' wasn't recognized"},
          {argv({"Poll", "myid"}),
           "UnknownSubcommand: the subcommand 'Poll' wasn't recognized (tip: a similar subcommand exists: 'poll')"},  // byte for byte
          {argv({"pol"}),
           "UnknownSubcommand: the subcommand 'pol' wasn't recognized (tip: a similar subcommand exists: 'poll')"},
          {argv({"Deliver", "bob"}), "UnknownSubcommand: the subcommand 'Deliver' wasn't recognized"},
          {argv({"-v", "x"}), "UnknownSubcommand: the subcommand 'x' wasn't recognized"},
          {argv({"-"}), "UnknownSubcommand: the subcommand '-' wasn't recognized"},
          {argv({"live", "nope"}), "UnknownSubcommand: the subcommand 'nope' wasn't recognized"},
          {argv({"help", "nope"}), "UnknownSubcommand: the subcommand 'nope' wasn't recognized"},
          {argv({"help", "live", "nope"}), "UnknownSubcommand: the subcommand 'nope' wasn't recognized"},

          {argv({"poll", "-1"}),
           "UnknownArgument: unexpected argument '-1' found (tip: to pass '-1' as a value, use '-- -1')"},
          {argv({"-1"}), "UnknownArgument: unexpected argument '-1' found"},
          {argv({"poll", "myid", "-x"}),
           "UnknownArgument: unexpected argument '-x' found (tip: to pass '-x' as a value, use '-- -x')"},
          {argv({"-x"}), "UnknownArgument: unexpected argument '-x' found"},
          {argv({"poll", "myid", "-ox"}), "UnknownArgument: unexpected argument '-x' found"},
          {argv({"poll", "myid", "--nope"}),
           "UnknownArgument: unexpected argument '--nope' found (tip: a similar argument exists: '--once')"},
          {argv({"poll", "myid", "--Once"}),
           "UnknownArgument: unexpected argument '--Once' found (tip: a similar argument exists: '--once')"},
          {argv({"poll", "myid", "--nope=1"}),
           "UnknownArgument: unexpected argument '--nope' found (tip: a similar argument exists: '--once')"},
          {argv({"--nope", "poll", "myid"}), "UnknownArgument: unexpected argument '--nope' found"},
          {argv({"poll", "myid", "-v"}),
           "UnknownArgument: unexpected argument '-v' found (tip: to pass '-v' as a value, use '-- -v')"},  // root
                                                                                                            // flags are
                                                                                                            // not
                                                                                                            // passed
                                                                                                            // down
          {argv({"poll", "myid", "--verbose"}),
           "UnknownArgument: unexpected argument '--verbose' found (tip: to pass '--verbose' as a value, use '-- "
           "--verbose')"},
          {argv({"poll", "myid", "-V"}),
           "UnknownArgument: unexpected argument '-V' found (tip: to print the version, use 'toy --version')"},  // version
                                                                                                                 // on
                                                                                                                 // the
                                                                                                                 // root
                                                                                                                 // only
          {argv({"poll", "myid", "--version"}),
           "UnknownArgument: unexpected argument '--version' found (tip: to print the version, use 'toy --version')"},
          {argv({"live", "-V"}),
           "UnknownArgument: unexpected argument '-V' found (tip: to print the version, use 'toy --version')"},
          {argv({"echo", "-x", "a"}),
           "UnknownArgument: unexpected argument '-x' found (tip: to pass '-x' as a value, use '-- -x')"},  // a
                                                                                                            // trailing
                                                                                                            // list's
                                                                                                            // first
                                                                                                            // value

          {argv({"poll", "myid", "--timeout", "18446744073709551616"}),
           "InvalidValue: invalid value '18446744073709551616' for '--timeout <MS>': the number is too large (at most "
           "18446744073709551615)"},
          {argv({"poll", "myid", "--timeout=99999999999999999999999"}),
           "InvalidValue: invalid value '99999999999999999999999' for '--timeout <MS>': the number is too large (at "
           "most 18446744073709551615)"},
          {argv({"poll", "myid", "--limit", "4294967296"}),
           "InvalidValue: invalid value '4294967296' for '--limit <N>': the number is too large (at most 4294967295)"},
          {argv({"poll", "myid", "--limit=18446744073709551615"}),
           "InvalidValue: invalid value '18446744073709551615' for '--limit <N>': the number is too large (at most "
           "4294967295)"},
          {argv({"poll", "myid", "--file="}),
           "InvalidValue: invalid value '' for '--file <FILE>': a path cannot be empty"},
          {argv({"poll", "myid", "--file", ""}),
           "InvalidValue: invalid value '' for '--file <FILE>': a path cannot be empty"},
          {argv({"poll", "myid", "--timeout"}),
           "InvalidValue: a value is required for '--timeout <MS>' but none was supplied"},
          {argv({"poll", "myid", "--message"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied"},
          {argv({"poll", "myid", "-m"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied"},
          {argv({"poll", "myid", "-om"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied"},
          {argv({"poll", "myid", "--file"}),
           "InvalidValue: a value is required for '--file <FILE>' but none was supplied"},
          {argv({"poll", "myid", "--timeout", "--once"}),
           "InvalidValue: a value is required for '--timeout <MS>' but none was supplied"},
          {argv({"poll", "myid", "--timeout", "-1"}),
           "InvalidValue: a value is required for '--timeout <MS>' but none was supplied"},
          {argv({"poll", "myid", "-m", "-o"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied (tip: to pass '-o' as its "
           "value, use '-m=-o')"},
          {argv({"poll", "myid", "-m", "--"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied (tip: to pass '--' as its "
           "value, use '-m=--')"},
          {argv({"poll", "myid", "-m", "-h"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied (tip: to pass '-h' as its "
           "value, use '-m=-h')"},  // no value, and no help either

          {argv({"poll", "\xff"}), "InvalidUtf8: invalid value '\\xFF' for '<ID>': not valid UTF-8"},
          {argv({"poll", "myid", "-m", "\xc3"}),
           "InvalidUtf8: invalid value '\\xC3' for '--message <TEXT>': not valid UTF-8"},
          {argv({"poll", "myid", "--message=\xed\xa0\x80"}),
           "InvalidUtf8: invalid value '\\xED\\xA0\\x80' for '--message <TEXT>': not valid UTF-8"},
          {argv({"poll", "myid", "\xc0\xaf"}), "InvalidUtf8: invalid value '\\xC0\\xAF' for '[MODE]': not valid UTF-8"},
          {argv({"echo", "a", "\xff"}), "InvalidUtf8: invalid value '\\xFF' for '[WORDS]...': not valid UTF-8"},
          {argv({"send", "\xf4\x90\x80\x80"}),
           "InvalidUtf8: invalid value '\\xF4\\x90\\x80\\x80' for '<TARGET>': not valid UTF-8"},

          {argv({"poll"}), "MissingRequiredArgument: the following required argument was not provided: <ID>"},
          {argv({"poll", "--once", "--timeout", "5"}),
           "MissingRequiredArgument: the following required argument was not provided: <ID>"},
          {argv({"send"}), "MissingRequiredArgument: the following required argument was not provided: <TARGET>"},
          {argv({"deliver"}), "MissingRequiredArgument: the following required argument was not provided: <TARGET>"},
          {argv({"live", "start"}), "MissingRequiredArgument: the following required argument was not provided: <ID>"},
          {argv({"-v", "live", "--dry-run", "start"}),
           "MissingRequiredArgument: the following required argument was not provided: <ID>"},

          {argv({"live", "--dry-run"}), "MissingSubcommand: a subcommand is required but one was not provided"},

          // A declared conflict holds both ways, though declared on one side.
          {argv({"list", "--all", "--offline"}),
           "ArgumentConflict: the argument '--offline' cannot be used with '--all'"},
          {argv({"list", "--offline", "--all"}),
           "ArgumentConflict: the argument '--all' cannot be used with '--offline'"},
          {argv({"list", "--offline", "--here", "--all"}),
           "ArgumentConflict: the argument '--all' cannot be used with '--offline'"},
          {argv({"list", "-af"}), "ArgumentConflict: the argument '--all' cannot be used with '--offline'"},
          // The same option or flag twice, in any spelling.
          {argv({"poll", "myid", "--once", "--once"}),
           "ArgumentConflict: the argument '--once' cannot be used multiple times"},
          {argv({"poll", "myid", "-o", "--once"}),
           "ArgumentConflict: the argument '--once' cannot be used multiple times"},
          {argv({"poll", "myid", "-oo"}), "ArgumentConflict: the argument '--once' cannot be used multiple times"},
          {argv({"poll", "myid", "--timeout", "1", "--timeout", "1"}),
           "ArgumentConflict: the argument '--timeout <MS>' cannot be used multiple times"},
          {argv({"poll", "myid", "-m", "a", "--message=b"}),
           "ArgumentConflict: the argument '--message <TEXT>' cannot be used multiple times"},
          {argv({"poll", "myid", "--file=a", "--file=a"}),
           "ArgumentConflict: the argument '--file <FILE>' cannot be used multiple times"},
          {argv({"-v", "-v", "list"}), "ArgumentConflict: the argument '--verbose' cannot be used multiple times"},
          {argv({"-vv"}), "ArgumentConflict: the argument '--verbose' cannot be used multiple times"},
          {argv({"live", "--dry-run", "--dry-run", "stop"}),
           "ArgumentConflict: the argument '--dry-run' cannot be used multiple times"},

          // A value for a flag.
          {argv({"poll", "myid", "--once=yes"}),
           "UnexpectedValue: the flag '--once' takes no value, but 'yes' was given"},
          {argv({"poll", "myid", "--once="}), "UnexpectedValue: the flag '--once' takes no value, but '' was given"},
          {argv({"list", "--all="}), "UnexpectedValue: the flag '--all' takes no value, but '' was given"},
          {argv({"--verbose=1", "list"}), "UnexpectedValue: the flag '--verbose' takes no value, but '1' was given"},
          // More positional words than declared.
          {argv({"poll", "a", "b", "c"}), "UnexpectedValue: unexpected argument 'c' found"},
          {argv({"poll", "a", "b", "--", "c"}), "UnexpectedValue: unexpected argument 'c' found"},
          {argv({"_sync", "a", "b"}), "UnexpectedValue: unexpected argument 'b' found"},
          {argv({"send", "a", "b"}), "UnexpectedValue: unexpected argument 'b' found"},
          {argv({"list", "x"}), "UnexpectedValue: unexpected argument 'x' found"},
          {argv({"live", "stop", "x"}), "UnexpectedValue: unexpected argument 'x' found"},
          {argv({"--", "poll"}), "UnexpectedValue: unexpected argument 'poll' found"},  // after '--', not a subcommand
      },
      toy_outcome);
}

// Every bad form of a number, for a u64 and a u32 option, attached and as the next word.
TEST(Parse, MalformedNumbersAreInvalidValues) {
  const std::array<std::string_view, 13> bad = {"1.5", "0x10", "1e3", " 5", "5 ",     "",    "+",
                                                "++1", "+-1",  "abc", "5x", "\u0661", "\xff"};
  // One grammar serves all 52 parses (2 options, 13 words, 2 spellings), so the test also needs
  // parse to leave the grammar it reads unchanged.
  const cli::Command root = toy::grammar();
  for (std::string_view option : {"--timeout", "--limit"}) {
    for (std::string_view word : bad) {
      // Both spellings have to reach the same number check: "1.5" is tried as the two words
      // `--timeout 1.5` and as the single word `--timeout=1.5`. The empty word matters in both,
      // since it is a value that was given and is malformed, not an absent one.
      for (bool attached : {false, true}) {
        std::vector<std::string> args = attached ? argv({"poll", "myid", std::string(option) + "=" + std::string(word)})
                                                 : argv({"poll", "myid", std::string(option), std::string(word)});
        // The words tried are attached to any failure below, without which a failing pass of three
        // nested loops could not be told from the others.
        SCOPED_TRACE(toy::shown(args));
        cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
        // This guards the calls to error() below, which need a result without a value. On failure
        // it leaves the whole test, so later combinations are not tried.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind(), ErrorKind::InvalidValue) << result.error().debug_text();
        // The kind alone would not show that the right argument was blamed, so the message must
        // also contain the option's long name, for example `--limit`.
        EXPECT_NE(result.error().message().find(option), std::string::npos) << result.error().debug_text();
      }
    }
  }
  // An attached value may begin with '-', and is then checked as a number.
  cli::Result<cli::Matches, cli::Error> negative = cli::parse(root, argv({"poll", "myid", "--timeout=-1"}));
  // Only the attached form is tried with a negative number: as two words, `--timeout -1` counts as
  // an option without its value, which CommandLinesThatFail covers.
  ASSERT_FALSE(negative.has_value());
  EXPECT_EQ(negative.error().kind(), ErrorKind::InvalidValue);
  // Both spellings of -1 end in InvalidValue, so the kind cannot tell them apart. The quoted '-1'
  // can: it shows that the word was taken as the value and then refused, whereas the missing-value
  // message for this option does not quote it.
  EXPECT_NE(negative.error().message().find("'-1'"), std::string::npos) << negative.error().debug_text();
}

// Words are read left to right and each is checked when it is read; only
// required arguments, required subcommands and conflicts wait for the end.
TEST(Parse, FirstFaultInReadingOrderWins) {
  // Rows come largely in mirrored pairs, the same two faults in either order, so that a fixed
  // priority among kinds could not satisfy both. `-V nope` shows the version because -V is read
  // first, and `nope -V` fails on the subcommand. In `poll --once --timeout abc` the id is missing
  // as well, but that is noticed only at the end, so the bad number wins. toy_kind keeps the rows
  // to the kind, since messages are checked elsewhere.
  test_support::expect_outcomes(
      {
          {argv({"poll", "--help", "--timeout", "abc"}), "DisplayHelp"},
          {argv({"poll", "myid", "--timeout", "abc", "--help"}), "InvalidValue"},
          {argv({"poll", "--timeout=abc", "--nope"}), "InvalidValue"},
          {argv({"poll", "--nope", "--timeout=abc"}), "UnknownArgument"},
          {argv({"poll", "\xff", "-h"}), "InvalidUtf8"},
          {argv({"poll", "-h", "\xff"}), "DisplayHelp"},
          {argv({"poll", "myid", "--once", "--once", "--help"}), "ArgumentConflict"},
          {argv({"poll", "myid", "--once", "--once", "--timeout", "abc"}), "ArgumentConflict"},
          {argv({"poll", "myid", "--once=1", "--once"}), "UnexpectedValue"},
          {argv({"poll", "a", "b", "c", "--nope"}), "UnexpectedValue"},
          {argv({"poll", "--nope", "a", "b", "c"}), "UnknownArgument"},
          {argv({"-V", "nope"}), "DisplayVersion"},
          {argv({"nope", "-V"}), "UnknownSubcommand"},
          {argv({"--nope", "-V"}), "UnknownArgument"},
          {argv({"-V", "--help"}), "DisplayVersion"},
          {argv({"--help", "-V"}), "DisplayHelp"},
          // Checked only after the whole vector: a display or a word fault comes first.
          {argv({"list", "--all", "--offline", "--help"}), "DisplayHelp"},
          {argv({"list", "--all", "--offline", "--nope"}), "UnknownArgument"},
          {argv({"poll", "--once", "--timeout", "abc"}), "InvalidValue"},
          {argv({"live", "--dry-run", "--nope"}), "UnknownArgument"},
          {argv({"live", "start", "--help"}), "DisplayHelp"},
      },
      toy_kind);
}

// -h, --help and the help subcommand show the help of the command at their
// level, at once, whatever is missing.
TEST(Parse, HelpDisplaysTheCommandAtItsLevel) {
  // The lambda fixes the kind, so that a row states just the command to look up and the path to
  // print. The two are given separately because the path starts with the program name and the list
  // of names does not.
  const auto help = [](std::vector<std::string_view> shown_command, std::string_view path) {
    return help_outcome(ErrorKind::DisplayHelp, shown_command, path);
  };
  // Help ends the parse on the spot, so what follows is not looked at: `-v --help nope` shows the
  // root's help although `nope` is no subcommand. The help subcommand instead reads the words
  // after it as a path, so `help live start` goes down two levels, and `live help stop` starts
  // from live.
  test_support::expect_outcomes(
      {
          {argv({"-h"}), help({}, "toy")},
          {argv({"--help"}), help({}, "toy")},
          {argv({"-vh"}), help({}, "toy")},
          {argv({"-v", "--help", "nope"}), help({}, "toy")},
          {argv({"help"}), help({}, "toy")},
          {argv({"help", "poll"}), help({"poll"}, "toy poll")},
          {argv({"help", "live"}), help({"live"}, "toy live")},
          {argv({"help", "live", "start"}), help({"live", "start"}, "toy live start")},
          {argv({"live", "help"}), help({"live"}, "toy live")},
          {argv({"live", "help", "stop"}), help({"live", "stop"}, "toy live stop")},
          {argv({"poll", "-h"}), help({"poll"}, "toy poll")},  // <ID> missing
          {argv({"poll", "-oh"}), help({"poll"}, "toy poll")},
          {argv({"poll", "myid", "--help", "--timeout", "abc"}), help({"poll"}, "toy poll")},
          {argv({"echo", "--help"}), help({"echo"}, "toy echo")},  // before the trailing list opens
          {argv({"live", "--help"}), help({"live"}, "toy live")},  // subcommand missing
          {argv({"live", "--dry-run", "-h"}), help({"live"}, "toy live")},
          {argv({"live", "start", "-h"}), help({"live", "start"}, "toy live start")},
          {argv({"_sync", "--help"}), help({"_sync"}, "toy _sync")},
      },
      toy_outcome);
}

// Nothing after a command that wants something: its help, as an error on stderr.
TEST(Parse, EmptyCommandLineShowsHelpAsAnError) {
  // Same shape as in the test before, but with the kind that toy_outcome expects to end with
  // status 2 on stderr. The page itself is still the one render_help gives for the command.
  const auto help = [](std::vector<std::string_view> shown_command, std::string_view path) {
    return help_outcome(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, shown_command, path);
  };
  // What counts is whether the command reached was given anything itself: `-v live` still shows
  // live's help, because -v belongs to the root, while `live --dry-run` is a MissingSubcommand
  // error in CommandLinesThatFail. A lone `poll` is not in this group either: it reports the
  // missing <ID>. An empty vector has no program name, so the root's own name, toy, is shown.
  test_support::expect_outcomes(
      {
          {{}, help({}, "toy")},  // no program name at all
          {{"toy"}, help({}, "toy")},
          {{"/usr/local/bin/toy"}, help({}, "toy")},
          {{"./tools/toy-dev"}, help({}, "toy-dev")},
          {argv({"live"}), help({"live"}, "toy live")},
          {argv({"-v", "live"}), help({"live"}, "toy live")},
      },
      toy_outcome);
}

// The version is a display like help and ends the parse where it is read. `-vV` finds it inside a
// cluster after a flag, and `--nope` in the last row is never reached.
TEST(Parse, VersionDisplayOnTheRoot) {
  // The expected text is rendered from a grammar of its own, so a new version number in the toy
  // grammar needs no change here.
  const std::string version = "DisplayVersion: " + cli::render_version(toy::grammar());
  test_support::expect_outcomes(
      {
          {argv({"-V"}), version},
          {argv({"--version"}), version},
          {argv({"-vV"}), version},
          {argv({"-v", "--version", "--nope"}), version},
      },
      toy_outcome);
}

// -V and --version exist only when a command has been given a version. The toy grammar has one, so
// this test builds a root without it.
TEST(Parse, WithoutAVersionThereIsNoVersionOption) {
  cli::Command root("plain");
  // The flag is there for the `-qV` case: q must be known for the cluster to be read on to V, so
  // that the error comes from V and not from the first letter.
  root.add_arg(cli::Arg::flag("quiet").with_short('q'));
  for (std::string_view word : {"-V", "--version", "-qV"}) {
    cli::Result<cli::Matches, cli::Error> result =
        cli::parse(root, std::vector<std::string>{"plain", std::string(word)});
    // error() may be called only on a result without a value, so the test stops here if the word
    // was accepted, naming it in the failure.
    ASSERT_FALSE(result.has_value()) << word;
    EXPECT_EQ(result.error().kind(), ErrorKind::UnknownArgument) << result.error().debug_text();
  }
}

// A usage line's words, one after another between '|', so that words with
// blanks in them are told apart.
std::string words_of(const cli::Usage& usage) {
  // With words "a b" and "c" the result is `a b|c`, and with "a" and "b c" it is `a|b c`; joined
  // by blanks the two would look the same.
  std::string out;
  // The parentheses are needed: + binds tighter than ?:, so without them the first word would be
  // replaced by "" and `out` would stay empty through the whole loop. As written, the first word
  // gets no separator and later ones get a '|' in front.
  for (const std::string& word : usage.words) out += (out.empty() ? "" : "|") + word;
  return out;
}

// The words of the usage line the error was placed at. The error's text is
// its layout for the default options and shows that line between blank lines.
std::string placed_usage(const std::vector<std::string>& args) {
  const cli::Command root = toy::grammar();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (result) return toy::describe(root, std::move(result).value());
  const cli::Error& error = result.error();
  // The usage is optional and has to be tested before it is dereferenced below. An error without
  // one is returned as a text of its own, which no row expects.
  if (!error.usage()) return "placed at no command: " + test_support::error_outcome(error);
  // parse was called without options, so the text stored in the error and a fresh rendering with
  // default options must agree.
  EXPECT_EQ(error.text(), error.render({}));
  // The search includes the blank lines on both sides, so a usage line run together with the
  // message above or the hint below it does not pass, even if its words are right.
  EXPECT_NE(error.text().find("\n\n" + cli::layout_usage(*error.usage(), {}) + "\n\n"), std::string::npos)
      << error.text();
  return words_of(*error.usage());
}

// The words of the usage line of the command at `failing_command`, named `path`.
std::string usage_at(const std::vector<std::string_view>& failing_command, std::string_view path) {
  // The command found points into this grammar, so the words are joined into a string of their own
  // before the function returns and the grammar goes away.
  const cli::Command root = toy::grammar();
  const cli::Command* failing = toy::command_at(root, failing_command);
  // As in help_outcome, a name that is not in the grammar becomes a failing row instead of a null
  // dereference.
  if (failing == nullptr) return "no command " + std::string(path);
  return words_of(cli::usage_of(*failing, path));
}

// An error comes back rendered against the command at whose level it arose,
// named by the program's last path component and the subcommands chosen.
TEST(Parse, ErrorsAreRenderedAgainstTheirLevel) {
  // The level is the last command entered, not the last word read. `help live nope` is placed at
  // live, the point where the path broke off, and `deliver`, an alias, is shown under the primary
  // name `toy send`. For `bin/toy-dev live start` the directory is dropped and the rest of the
  // name kept, giving `toy-dev live start`. Faults found only after the last word, such as the
  // conflict between --all and --offline, are placed in the same way as those found while reading.
  test_support::expect_outcomes(
      {
          {argv({"nope"}), usage_at({}, "toy")},
          {argv({"--nope"}), usage_at({}, "toy")},
          {argv({"poll", "--nope"}), usage_at({"poll"}, "toy poll")},
          {argv({"poll", "myid", "--timeout", "x"}), usage_at({"poll"}, "toy poll")},
          {argv({"poll"}), usage_at({"poll"}, "toy poll")},
          {argv({"deliver"}), usage_at({"send"}, "toy send")},
          {argv({"live", "--dry-run"}), usage_at({"live"}, "toy live")},
          {argv({"live", "start"}), usage_at({"live", "start"}, "toy live start")},
          {argv({"live", "nope"}), usage_at({"live"}, "toy live")},
          {argv({"help", "live", "nope"}), usage_at({"live"}, "toy live")},
          {argv({"list", "--all", "--offline"}), usage_at({"list"}, "toy list")},
          {{"/opt/toy/bin/toy", "poll", "-1"}, usage_at({"poll"}, "toy poll")},
          {{"bin/toy-dev", "live", "start"}, usage_at({"live", "start"}, "toy-dev live start")},
      },
      placed_usage);
}

// Help is laid out inside parse and comes back as finished text, so a caller who wants another
// width has to pass the options to parse itself.
TEST(Parse, RenderOptionsReachTheHelpDisplay) {
  const cli::Command root = toy::grammar();
  // Designated initializers must follow the order in which RenderOptions declares its fields, so
  // reordering the struct would break this line.
  const cli::RenderOptions narrow{.width = 30, .styled = false};
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, argv({"poll", "--help"}), narrow);
  ASSERT_FALSE(result.has_value());
  // The same options go to both sides, so the comparison holds whatever the layout rules are. The
  // 1 is poll's depth below the root, as in help_outcome.
  EXPECT_EQ(result.error().text(), cli::render_help(*root.find_subcommand("poll"), "toy poll", 1, narrow));
}

// The name is taken from the first word alone; later words such as `poll` play no part in it.
TEST(ProgramName, IsTheLastPathComponent) {
  using Args = std::vector<std::string>;
  // No words at all give an empty name, not an error. The fallback to the root's name comes later:
  // parsing an empty vector shows the help under `toy`, as EmptyCommandLineShowsHelpAsAnError
  // checks.
  EXPECT_EQ(cli::program_name(Args{}), "");
  EXPECT_EQ(cli::program_name(Args{"toy"}), "toy");
  EXPECT_EQ(cli::program_name(Args{"/usr/bin/toy", "poll"}), "toy");
  EXPECT_EQ(cli::program_name(Args{"./a/b/toy-dev"}), "toy-dev");
}

// The kind of the error and how the process ends after it; its message and
// text are never empty, and its debug text is one line that names the kind.
std::string ending(const std::vector<std::string>& args) {
  // A sibling of toy_outcome that checks the other side of an error: instead of asserting status
  // and stream, it writes them into the returned text, so that the table states them outright.
  const cli::Command root = toy::grammar();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (result) return toy::describe(root, std::move(result).value());
  const cli::Error& error = result.error();
  EXPECT_FALSE(error.message().empty());
  EXPECT_FALSE(error.text().empty());
  const std::string debug = error.debug_text();
  // Some messages hold line breaks, the help displays among them, so this passes only if
  // debug_text escapes them; UnrenderedErrorShowsItsMessage shows the escaped form.
  EXPECT_EQ(debug.find('\n'), std::string::npos) << debug;
  EXPECT_NE(debug.find(cli::to_string(error.kind())), std::string::npos) << debug;
  // A bad number for --timeout, for example, gives `InvalidValue: status 2 on stderr`.
  return test_support::kind_outcome(error) + ": status " + std::to_string(error.exit_status()) + " on " +
         (error.use_stderr() ? "stderr" : "stdout");
}

// Errors of every kind report how the process should end.
TEST(ErrorOutcome, ExitCodeStreamAndDebugText) {
  // The table holds one row for each kind, so a kind added to the parser needs a row here. The two
  // help kinds are worth comparing: `--help` ends with status 0 on stdout, and a line without any
  // arguments with status 2 on stderr, although both carry the root's help.
  test_support::expect_outcomes(
      {
          {argv({"nope"}), "UnknownSubcommand: status 2 on stderr"},
          {argv({"-x"}), "UnknownArgument: status 2 on stderr"},
          {argv({"poll", "myid", "--timeout", "x"}), "InvalidValue: status 2 on stderr"},
          {argv({"poll", "\xff"}), "InvalidUtf8: status 2 on stderr"},
          {argv({"poll"}), "MissingRequiredArgument: status 2 on stderr"},
          {argv({"live", "--dry-run"}), "MissingSubcommand: status 2 on stderr"},
          {argv({"list", "-a", "-f"}), "ArgumentConflict: status 2 on stderr"},
          {argv({"list", "--all=1"}), "UnexpectedValue: status 2 on stderr"},
          {argv({"--help"}), "DisplayHelp: status 0 on stdout"},
          {argv({}), "DisplayHelpOnMissingArgumentOrSubcommand: status 2 on stderr"},
          {argv({"--version"}), "DisplayVersion: status 0 on stdout"},
      },
      ending);
}

// An error made directly from a kind and a message has not been placed at any command, so there is
// no usage to show and text() falls back to the plain message. Its exit status depends on the kind
// alone and is already right at this point.
TEST(ErrorOutcome, UnrenderedErrorShowsItsMessage) {
  // The message holds a real line break and real quotes, the two things that debug_text has to
  // escape to stay on one line and keep its quoted field readable.
  cli::Error error(ErrorKind::MissingSubcommand, "a subcommand is required\nbut \"none\" was given");
  EXPECT_EQ(error.text(), error.message());
  EXPECT_EQ(error.exit_status(), 2);
  // In the expected string `\\n` is a backslash followed by n, not a line break, and `\\\"` is a
  // backslash followed by a quote.
  EXPECT_EQ(error.debug_text(),
            "Error { kind: MissingSubcommand, message: \"a subcommand is required\\nbut \\\"none\\\" was given\" }");
}

// The matches and the parser's own bookkeeping draw only from the resource
// the caller hands in: with the default resource made unusable, a parse
// into a stack buffer still works.
TEST(Parse, DrawsFromTheGivenMemoryResource) {
  // The grammar and the words are built before the default resource is replaced, so that whatever
  // they allocate is not counted against the parse.
  const cli::Command root = toy::grammar();
  const std::vector<std::string> args = argv({"-v", "live", "--dry-run", "start", "s1"});
  std::array<std::byte, 16384> buffer{};
  // The null resource upstream makes the arena throw std::bad_alloc once its 16384 bytes are used
  // up, where the usual upstream would quietly fetch more from the heap. The buffer is declared
  // before the arena and the arena before the result, so each outlives what draws on it.
  std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size(), std::pmr::null_memory_resource());
  // This setting is global to the process, and from here on any allocation from the default
  // resource throws. Each way out of the block below, by return or by std::bad_alloc, has to
  // restore `previous`, or later tests in the same run would fail as well.
  std::pmr::memory_resource* previous = std::pmr::set_default_resource(std::pmr::null_memory_resource());
  bool parsed = false;
  try {
    // The empty braces stand for default render options and are there only so that the resource
    // can be passed as the fourth argument.
    cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args, {}, &arena);
    // The outcome is kept in a variable declared outside the try block, so that it can be checked
    // after the resource has been restored and the result is gone.
    parsed = result.has_value();
    // Restored before the matches are described: toy::describe and gtest's own reporting are not
    // under test and may allocate as they like.
    std::pmr::set_default_resource(previous);
    if (parsed) {
      // Reading the values after the switch shows that the matches are intact in the arena, three
      // levels deep, and do not depend on which default resource is set.
      EXPECT_EQ(toy::describe(root, std::move(result).value()),
                "toy{verbose=true} > live{dry_run=true} > start{id=\"s1\"}");
    }
  } catch (const std::bad_alloc&) {
    // Restored first, so that recording the failure does not run under the resource that throws.
    std::pmr::set_default_resource(previous);
    ADD_FAILURE() << "the parse allocated from the default resource or overflowed the buffer";
  }
  // This catches the remaining case, a parse that returned an error instead of throwing; the block
  // above would pass over it in silence.
  EXPECT_TRUE(parsed);
}

}  // namespace

// Only the root offers the version, also where a subcommand declares one: its
// help does not list -V/--version, and typing either there is unknown.
TEST(BuiltInEntries, VersionOnlyAtTheRoot) {
  // The test stands outside the unnamed namespace, yet ErrorKind still resolves, because names
  // from an unnamed namespace are visible in the scope around it.
  cli::Command root("t");
  root.with_version("2.0");
  // The two versions differ, so the text checked below shows which of them was printed. The call
  // chain sets 1.0 on the new subcommand, not on the root.
  root.add_subcommand("sub").with_version("1.0");
  // The root's help must list the entry. Without this check the next one could pass merely because
  // the option is spelt differently in the help.
  EXPECT_NE(cli::render_help(root, "t", 0, {}).find("-V, --version"), std::string::npos);
  // The depth of 1 marks the command as one level below the root, matching the path `t sub`.
  EXPECT_EQ(cli::render_help(*root.find_subcommand("sub"), "t sub", 1, {}).find("--version"), std::string::npos);
  for (const char* word : {"-V", "--version"}) {
    SCOPED_TRACE(word);
    cli::Result<cli::Matches, cli::Error> at_root = cli::parse(root, std::vector<std::string>{"t", word});
    ASSERT_FALSE(at_root.has_value());
    EXPECT_EQ(at_root.error().kind(), ErrorKind::DisplayVersion);
    // The display is the root's name, its version and a line break, with no usage line or hint,
    // unlike the text of a usage error.
    EXPECT_EQ(at_root.error().text(), "t 2.0\n");
    // The same word one level down. It is not passed up to the root, so the parse has to refuse it
    // even though both commands have a version.
    cli::Result<cli::Matches, cli::Error> below = cli::parse(root, std::vector<std::string>{"t", "sub", word});
    ASSERT_FALSE(below.has_value());
    EXPECT_EQ(below.error().kind(), ErrorKind::UnknownArgument) << below.error().debug_text();
  }
}
