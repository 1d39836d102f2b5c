// The reference model of the fuzzer, checked where the right answer is
// known: the named cases of the parse test program, and lines whose outcome
// (and for an error, the command it stands at and the words it names)
// follows directly from the grammar's tables. The model and the parse must
// agree on all of them, so a fault in either shows up here.

#include "reference_model.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "display_checks.hpp"
#include "registry.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Words = std::vector<std::string>;

// The program name goes in first because the model takes the first word as the program, so an
// empty line still gives one word, {"vorn"}. "new-alarm a b --message-file ''" gives six words,
// the last one empty. A word with a blank inside cannot be written in this notation.
Words words_of(const std::string& line) {
  Words words{"vorn"};
  std::istringstream in(line);
  // Extraction skips runs of blanks and never yields an empty word, which is why an empty one
  // needs its own spelling. Only a word that is exactly '' becomes empty; quotes inside a longer
  // word stay as typed.
  for (std::string word; in >> word;) words.push_back(word == "''" ? std::string() : word);
  return words;
}

// A record as its plain text form, an error as "error: " and its kind.
std::string outcome_of(const vorn_model::Prediction& prediction) {
  // The record is tested first because `error_kind` starts out as UnknownSubcommand and so says
  // nothing about the outcome while a record is present.
  if (prediction.record) return vorn::debug_text(*prediction.record);
  return "error: " + std::string(cli::to_string(prediction.error_kind));
}

// Renders the parser's result in the same notation as the model's, so that both can be compared as
// strings and a failure prints two readable outcomes.
std::string outcome_of(const cli::Result<vorn::Cli, cli::Error>& result) {
  // A successful result without a command gets a text of its own instead of being dereferenced. It
  // does not begin with "error: ", so it cannot pass for a predicted error.
  if (result) return result->command ? vorn::debug_text(*result->command) : "a Cli without a command";
  return "error: " + std::string(cli::to_string(result.error().kind()));
}

// Two things are checked for each case: that the model accepts or rejects it as its name says, and
// that model and parser give the same outcome text. The exact texts are pinned down by the tables
// further down.
TEST(ReferenceModel, AgreesWithEveryNamedCase) {
  for (const cli_parse::CaseDescriptor& descriptor : cli_parse::registry()) {
    // The arguments are used as they are, with no program name put in front, so a case has to
    // carry it as its own first word.
    const Words words(descriptor.body->args.begin(), descriptor.body->args.end());
    // The loop reports failures from the same few lines, so the trace is what tells which case
    // failed.
    SCOPED_TRACE(descriptor.name);
    const vorn_model::Prediction prediction = vorn_model::predict(words);
    // Help and version displays have no record either, so a case that ends in one must also bear
    // the `reject_` prefix, just like a real error.
    EXPECT_EQ(prediction.record.has_value(), !descriptor.name.starts_with("reject_"));
    EXPECT_EQ(outcome_of(prediction), outcome_of(vorn::try_parse_cli(words)));
  }
}

struct Line {
  const char* words;  // after "vorn", split at blanks; '' is an empty word
  // The complete text that `outcome_of` gives: either the record with its defaults written out,
  // such as timeout: 500, or "error: " and the kind's name. A changed default or a new record
  // field therefore changes the rows that print it.
  const char* outcome;
};

// Lines whose outcome the grammar's tables decide, each for one reading rule.
const Line lines[] = {
    // flags: true exactly when given before `--` and before a list began
    {"poll myid",
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {"poll --once myid --psyche",
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: true, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: true })"},
    {"stop a -- --all", "error: UnexpectedValue"},
    {"stop -- -x", R"(Stop { id: Some("-x"), all: false })"},
    {"live amend-signoff doyle note --all",
     R"(Live { command: AmendSignoff { self_id: "doyle", message: ["note", "--all"] } })"},
    {"new-alarm a b -- --message-file x",
     R"(NewAlarm { self_id: "a", time_spec: "b", message_file: None, message: ["--message-file", "x"] })"},
    // options: attached or separate values, numbers, repeats
    {"poll myid --timeout=+007",
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 7, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {"poll myid --timeout 18446744073709551616", "error: InvalidValue"},
    {"poll myid --timeout -1", "error: InvalidValue"},
    {"poll myid --timeout", "error: InvalidValue"},
    {"poll myid --session-id=",
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: Some(""), pulse_interval: None, parent: None, once: false })"},
    {"poll myid --once --once", "error: ArgumentConflict"},
    {"poll myid --timeout 1 --timeout=1", "error: ArgumentConflict"},
    {"poll myid --once=yes", "error: UnexpectedValue"},
    {"_psyche-wrapper a 1 4294967295 s",
     R"(PsycheWrapper { self_id: "a", period: 1, gen: 4294967295, session_name: "s", pulse_psyche: "0" })"},
    {"_psyche-wrapper a 1 4294967296 s", "error: InvalidValue"},
    {"new-alarm a b --message-file ''", "error: InvalidValue"},
    // the one short option
    {"live signoff doyle -m=done",
     R"(Live { command: Signoff { id: "doyle", has_psyche: None, message: Some("done") } })"},
    {"live signoff doyle -mdone yes",
     R"(Live { command: Signoff { id: "doyle", has_psyche: Some("yes"), message: Some("done") } })"},
    {"live signoff doyle -m -", R"(Live { command: Signoff { id: "doyle", has_psyche: None, message: Some("-") } })"},
    {"live signoff doyle -m --x", "error: InvalidValue"},
    {"live signoff doyle -x", "error: UnknownArgument"},
    {"signoff doyle -m done", "error: UnknownArgument"},
    // conflicts, required positionals, positionals too many
    {"list --offline --all", "error: ArgumentConflict"},
    {"live list --all --here --offline", "error: ArgumentConflict"},
    {"list --all --here --verbose", "List { all: true, offline: false, here: true, verbose: true }"},
    {"_echo-commune a b", "error: MissingRequiredArgument"},
    {"live list-psyches x", "error: UnexpectedValue"},
    {"whoami extra", "error: UnexpectedValue"},
    // subcommands, aliases, help and version
    {"deliver t f --deferred", R"(Send { target: "t", from: Some("f"), reply_to: None, deferred: true })"},
    {"ask t", R"(Ring { target: "t", from: None })"},
    {"Setup x", "error: UnknownSubcommand"},
    {"-", "error: UnknownSubcommand"},
    {"--", "error: MissingSubcommand"},
    {"-- setup x", "error: UnexpectedValue"},
    {"live", "error: DisplayHelpOnMissingArgumentOrSubcommand"},
    {"live --", "error: MissingSubcommand"},
    {"live foobar", "error: UnknownSubcommand"},
    {"", "error: DisplayHelpOnMissingArgumentOrSubcommand"},
    {"help live help start", "error: DisplayHelp"},
    {"help setup help", "error: UnknownSubcommand"},
    {"help live -h foobar", "error: DisplayHelp"},
    {"help foobar --help", "error: UnknownSubcommand"},
    {"poll -h --bogus", "error: DisplayHelp"},
    {"poll --bogus -h", "error: UnknownArgument"},
    {"poll myid -V", "error: UnknownArgument"},
    {"-V poll", "error: DisplayVersion"},
    {"--version=1", "error: UnexpectedValue"},
    // text must be UTF-8; a path need not be
    {"setup \xC3\x28", "error: InvalidUtf8"},
    {"new-alarm a b --message-file \xFF",
     R"(NewAlarm { self_id: "a", time_spec: "b", message_file: Some("\xFF"), message: [] })"},
};

// Model and parser are each held against the literal text, not just against each other, so a
// failure shows which of the two is off. The number rows sit at the limits: 4294967295 (2^32 - 1)
// is accepted for gen and 4294967296 is not, while 18446744073709551616 (2^64) is too large for
// --timeout. "+007" reads as 7.
TEST(ReferenceModel, ReadsEachLineAsTheGrammarSays) {
  for (const Line& line : lines) {
    SCOPED_TRACE(line.words);
    const Words words = words_of(line.words);
    EXPECT_EQ(outcome_of(vorn_model::predict(words)), line.outcome);
    EXPECT_EQ(outcome_of(vorn::try_parse_cli(words)), line.outcome);
  }
}

using cli::ErrorKind;

// One line that must not yield a record, with what its message or page has to show. A line that
// does yield one belongs in `lines`, since the test below stops on it.
struct Shown {
  const char* words;
  ErrorKind kind;
  // Names are separated by one blank, as in "live start", to match the joined `command_path`; the
  // root is the empty string. An alias appears under its primary name, so "help deliver" stands at
  // "send".
  const char* command;  // the names after the program of the command shown or stood at
  // What the message quotes, in order; for a missing required argument, what it lists.
  std::vector<std::string> named;
};

// Lines whose error or display the grammar's tables decide: which help page,
// which conflict in which order, which word stopped the parse, and where.
const std::vector<Shown>& shown_lines() {
  // The rows own strings and vectors, so the table is built on the first call rather than during
  // static initialization. Being static, it outlives the call and can be returned by reference.
  static const std::vector<Shown> table = {
      // help asked for, at every level and through `help` chains
      {"--help", ErrorKind::DisplayHelp, "", {}},
      {"poll -h", ErrorKind::DisplayHelp, "poll", {}},
      {"live start -h", ErrorKind::DisplayHelp, "live start", {}},
      {"live signoff doyle -m x --help", ErrorKind::DisplayHelp, "live signoff", {}},
      {"help", ErrorKind::DisplayHelp, "", {}},
      {"help live", ErrorKind::DisplayHelp, "live", {}},
      {"help live start", ErrorKind::DisplayHelp, "live start", {}},
      {"help live help", ErrorKind::DisplayHelp, "live", {}},
      {"help help live help start", ErrorKind::DisplayHelp, "live start", {}},
      {"help deliver", ErrorKind::DisplayHelp, "send", {}},
      {"live help", ErrorKind::DisplayHelp, "live", {}},
      {"help --help", ErrorKind::DisplayHelp, "help", {}},
      {"live help --help", ErrorKind::DisplayHelp, "live help", {}},
      {"help live -h", ErrorKind::DisplayHelp, "help", {}},
      // help shown where the line stops short
      {"", ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "", {}},
      {"live", ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "live", {}},
      // conflicts in either order, and repeats
      {"list --all --offline", ErrorKind::ArgumentConflict, "list", {"--offline", "--all"}},
      {"list --offline --all", ErrorKind::ArgumentConflict, "list", {"--all", "--offline"}},
      {"live list --offline --here --all", ErrorKind::ArgumentConflict, "live list", {"--all", "--offline"}},
      {"poll myid --once --once", ErrorKind::ArgumentConflict, "poll", {"--once"}},
      {"poll --timeout 1 myid --timeout=2", ErrorKind::ArgumentConflict, "poll", {"--timeout <TIMEOUT>"}},
      {"live signoff doyle -m a --message b", ErrorKind::ArgumentConflict, "live signoff", {"--message <MESSAGE>"}},
      // the word that stopped the parse, and the argument that wanted it
      {"foobar", ErrorKind::UnknownSubcommand, "", {"foobar"}},
      {"live foobar", ErrorKind::UnknownSubcommand, "live", {"foobar"}},
      {"help live nosuch", ErrorKind::UnknownSubcommand, "live", {"nosuch"}},
      {"live help start nosuch", ErrorKind::UnknownSubcommand, "live start", {"nosuch"}},
      {"help setup help", ErrorKind::UnknownSubcommand, "setup", {"help"}},
      {"poll myid --bogus=x", ErrorKind::UnknownArgument, "poll", {"--bogus"}},
      {"--=x", ErrorKind::UnknownArgument, "", {"--"}},
      {"poll myid -xyz", ErrorKind::UnknownArgument, "poll", {"-x"}},
      {"poll myid -\xC3\xA9t\xC3\xA9", ErrorKind::UnknownArgument, "poll", {"-\xC3\xA9"}},
      {"live -V", ErrorKind::UnknownArgument, "live", {"-V"}},
      {"whoami extra", ErrorKind::UnexpectedValue, "whoami", {"extra"}},
      {"-- setup", ErrorKind::UnexpectedValue, "", {"setup"}},
      {"poll myid --once=yes", ErrorKind::UnexpectedValue, "poll", {"--once", "yes"}},
      {"live --help=x", ErrorKind::UnexpectedValue, "live", {"--help", "x"}},
      {"--version=", ErrorKind::UnexpectedValue, "", {"--version", ""}},
      {"poll myid --timeout abc", ErrorKind::InvalidValue, "poll", {"abc", "--timeout <TIMEOUT>"}},
      {"poll myid --timeout", ErrorKind::InvalidValue, "poll", {"--timeout <TIMEOUT>"}},
      {"live start a --period -1", ErrorKind::InvalidValue, "live start", {"--period <PERIOD>"}},
      {"_psyche-wrapper a 1 4294967296", ErrorKind::InvalidValue, "_psyche-wrapper", {"4294967296", "<GEN>"}},
      {"new-alarm a b --message-file=", ErrorKind::InvalidValue, "new-alarm", {"", "--message-file <MESSAGE_FILE>"}},
      {"setup \xC3\x28", ErrorKind::InvalidUtf8, "setup", {"\xC3\x28", "<ID>"}},
      {"live amend-signoff doyle ok \xFF", ErrorKind::InvalidUtf8, "live amend-signoff", {"\xFF", "[MESSAGE]..."}},
      // what is missing after the words
      {"setup", ErrorKind::MissingRequiredArgument, "setup", {"<ID>"}},
      {"_psyche-wrapper a",
       ErrorKind::MissingRequiredArgument,
       "_psyche-wrapper",
       {"<PERIOD>", "<GEN>", "<SESSION_NAME>"}},
      {"--", ErrorKind::MissingSubcommand, "", {}},
      {"live --", ErrorKind::MissingSubcommand, "live", {}},
  };
  return table;
}

// The check runs in two steps: the prediction is held against the row, then the parser's error
// against the prediction. Once the first step passes, the prediction stands in for the row and
// also brings what the row does not spell out, such as the usage line's word count.
TEST(ReferenceModel, PredictsWhatEachErrorAndDisplayShows) {
  for (const Shown& line : shown_lines()) {
    SCOPED_TRACE(line.words);
    const Words words = words_of(line.words);
    const vorn_model::Prediction prediction = vorn_model::predict(words);
    // The fields read below describe errors and displays only, so a record ends the test here and
    // the remaining rows are not run.
    ASSERT_FALSE(prediction.record);
    // Comparing names instead of enum values makes a failure print the kinds in words.
    EXPECT_EQ(cli::to_string(prediction.error_kind), cli::to_string(line.kind));
    EXPECT_EQ(vorn_fuzz::joined(prediction.command_path), line.command);
    // The missing arguments have a list of their own in the prediction, so the row's names are
    // matched against that list for this one kind and against `quoted` for the rest.
    EXPECT_EQ(line.kind == ErrorKind::MissingRequiredArgument ? prediction.missing : prediction.quoted, line.named);
    const auto parsed = vorn::try_parse_cli(words);
    // `error()` may be asked for only once the parse is known to have failed.
    ASSERT_FALSE(parsed);
    // An empty string means that the display matches; otherwise the text says what differs and
    // appears in the failure message.
    EXPECT_EQ(vorn_fuzz::display_problem(parsed.error(), prediction), "");
  }
}

// The last two lines carry further words, one of them an unknown option. The version is still
// shown, because reading ends at the version flag and what follows is never looked at.
TEST(ReferenceModel, PredictsTheVersionLine) {
  for (const char* line : {"-V", "--version", "-V poll", "--version --bogus"}) {
    SCOPED_TRACE(line);
    const vorn_model::Prediction prediction = vorn_model::predict(words_of(line));
    // The expected text is built from the tool's own constant, so a new version number needs no
    // change here. The line break at the end is part of the prediction.
    EXPECT_EQ(prediction.version_line, "vorn " + std::string(vorn::tool_version) + "\n");
    const auto parsed = vorn::try_parse_cli(words_of(line));
    ASSERT_FALSE(parsed);
    EXPECT_EQ(vorn_fuzz::display_problem(parsed.error(), prediction), "");
  }
}

// The usage line begins with the program name as shown: the last part of
// its path, split at blanks, or the tool's name when that part is empty.
TEST(ReferenceModel, CountsTheWordsOfTheProgramName) {
  // "/usr/bin/" ends in an empty part, so the tool's name counts as one word. " a  b/c d " leaves
  // "c d ", which is two words, the trailing blank adding none. "  " is not empty yet holds no
  // word, hence 0. A tab does not separate, so "a\tb" is one word.
  const struct {
    const char* program;
    std::size_t words;
  } programs[] = {{"vorn", 1},    {"/usr/bin/vorn", 1}, {"/usr/bin/", 1}, {"", 1},
                  {"my vorn", 2}, {" a  b/c d ", 2},    {"  ", 0},        {"a\tb", 1}};
  for (const auto& [program, count] : programs) {
    SCOPED_TRACE(program);
    // The three lines end in an unknown subcommand, a help page and a missing argument, so the
    // count is checked on different displays. It depends on the program name alone and must be the
    // same for all three.
    for (const char* line : {"live foobar", "help live", "setup"}) {
      Words words = words_of(line);
      // The name is put in after splitting, because `words_of` would break "my vorn" into two
      // words and drop the empty name. `front()` exists since `words_of` puts "vorn" there.
      words.front() = program;
      const vorn_model::Prediction prediction = vorn_model::predict(words);
      EXPECT_EQ(prediction.program_words, count);
      const auto parsed = vorn::try_parse_cli(words);
      ASSERT_FALSE(parsed);
      // The trace holds only the program name, so the line is added to the message to tell the
      // three inner runs apart.
      EXPECT_EQ(vorn_fuzz::display_problem(parsed.error(), prediction), "") << line;
    }
  }
}

// The comparison tells a prediction that is wrong in any one respect.
TEST(ReferenceModel, TellsADisplayThatDiffersFromThePrediction) {
  using Change = void (*)(vorn_model::Prediction&);
  const struct {
    const char* words;
    // Spoils one respect of a correct prediction. Some changes index `quoted` directly, so their
    // line must predict enough entries: "list --all --offline" gives two, and "poll myid
    // --timeout=x" has "x" at index 0.
    Change change;
  } wrong[] = {
      {"list --all --offline", [](vorn_model::Prediction& p) { std::swap(p.quoted[0], p.quoted[1]); }},
      {"list --all --offline",
       [](vorn_model::Prediction& p) {
         p.quoted.pop_back();
         // The list goes from {"--offline", "--all"} to {"--offline", "--here"}: same length and a
         // real flag of the command, so only a comparison of the names themselves can tell.
         p.quoted.push_back("--here");
       }},
      {"list --all --offline",
       [](vorn_model::Prediction& p) {
         // "live list" ends in the same name as "list", so this is caught only if the whole path
         // is compared and not just its last name.
         p.command_path = {"live", "list"};
       }},
      {"poll myid --timeout=x", [](vorn_model::Prediction& p) { p.quoted[0] = "--timeout=x"; }},
      {"poll myid --bogus", [](vorn_model::Prediction& p) { p.command_path.clear(); }},
      {"poll myid --bogus", [](vorn_model::Prediction& p) { ++p.program_words; }},
      {"help live", [](vorn_model::Prediction& p) { p.command_path.emplace_back("start"); }},
      {"help live", [](vorn_model::Prediction& p) { p.command_path.clear(); }},
      {"live",
       [](vorn_model::Prediction& p) {
         // Claims the page of the `help` subcommand where the page of `live` itself is shown.
         p.command_path = {"live", "help"};
       }},
      {"setup", [](vorn_model::Prediction& p) { p.missing = {"[MODE]"}; }},
      {"setup", [](vorn_model::Prediction& p) { p.missing.emplace_back("[MODE]"); }},
      {"-V", [](vorn_model::Prediction& p) { p.version_line = "vorn\n"; }},
  };
  for (const auto& [line, change] : wrong) {
    SCOPED_TRACE(line);
    vorn_model::Prediction prediction = vorn_model::predict(words_of(line));
    const auto parsed = vorn::try_parse_cli(words_of(line));
    ASSERT_FALSE(parsed);
    // The untouched prediction has to match first. Otherwise the mismatch expected below could
    // come from something other than the change, and a comparison that objects to everything would
    // pass.
    ASSERT_EQ(vorn_fuzz::display_problem(parsed.error(), prediction), "");
    change(prediction);
    EXPECT_NE(vorn_fuzz::display_problem(parsed.error(), prediction), "");
  }
}

TEST(ReferenceModel, NamesTheRoleOfEveryWordItRead) {
  using vorn_model::Role;
  // The `--` stands between the two required positionals to show that it does not disturb their
  // order. After it, "--x" is no longer read as an option and joins the message list that "c"
  // began.
  const vorn_model::Prediction prediction = vorn_model::predict(words_of("new-alarm --message-file=f a -- b c --x"));
  // a fills self_id, b time_spec after `--`, c starts the message list.
  const std::vector<Role> expected = {Role::Program,      Role::Subcommand, Role::NamedAttached, Role::Positional,
                                      Role::EndOfOptions, Role::Positional, Role::Positional,    Role::ListItem};
  // The sizes must agree before the loop indexes both vectors by the same number.
  ASSERT_EQ(prediction.roles.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    // The roles are compared as integers so that a failure prints plain numbers, which follow the
    // order of `Role`: Program is 0, ListItem 8 and Unread 9.
    EXPECT_EQ(static_cast<int>(prediction.roles[n].role), static_cast<int>(expected[n])) << "word " << n;
  }
}

TEST(ReferenceModel, NamesTheFieldsInWhichRecordsDiffer) {
  const vorn_model::Prediction a = vorn_model::predict(words_of("poll myid --once"));
  // Against the line before, the id differs, timeout is 1 instead of the default 500, and once is
  // false instead of true. Both leave mode at its default, so it must not be listed.
  const vorn_model::Prediction b = vorn_model::predict(words_of("poll other --timeout 1"));
  const vorn_model::Prediction c = vorn_model::predict(words_of("live stop"));
  const vorn_model::Prediction d = vorn_model::predict(words_of("live stop --all"));
  // The records are dereferenced below, so all four must be present.
  ASSERT_TRUE(a.record && b.record && c.record && d.record);
  EXPECT_EQ(vorn_model::field_differences(*a.record, *b.record),
            (std::vector<std::string>{"Poll.id", "Poll.timeout", "Poll.once"}));
  // For a record inside a group, the field is named after the inner record, Stop, and not after
  // Live, which holds it.
  EXPECT_EQ(vorn_model::field_differences(*c.record, *d.record), (std::vector<std::string>{"Stop.all"}));
  // Records of different kinds have no fields to pair up, so the single entry "variant" stands for
  // the whole difference.
  EXPECT_EQ(vorn_model::field_differences(*a.record, *c.record), (std::vector<std::string>{"variant"}));
  EXPECT_TRUE(vorn_model::field_differences(*a.record, *a.record).empty());
}

}  // namespace
