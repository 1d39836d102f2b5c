// The reference model of the fuzzer, checked where the right answer is
// known: the named cases of the parse test program, and lines whose outcome
// follows directly from the grammar's tables. The model and the parse must
// agree on all of them, so a fault in either shows up here.

#include "reference_model.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/error/error.hpp"
#include "registry.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

namespace {

using Words = std::vector<std::string>;

Words words_of(const std::string& line) {
  Words words{"vorn"};
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word == "''" ? std::string() : word);
  return words;
}

// A record as its plain text form, an error as "error: " and its kind.
std::string outcome_of(const vorn_model::Prediction& prediction) {
  if (prediction.record) return vorn::debug_text(*prediction.record);
  return "error: " + std::string(cli::to_string(prediction.error_kind));
}

std::string outcome_of(const cli::Result<vorn::Cli, cli::Error>& result) {
  if (result) return result->command ? vorn::debug_text(*result->command) : "a Cli without a command";
  return "error: " + std::string(cli::to_string(result.error().kind()));
}

TEST(ReferenceModel, AgreesWithEveryNamedCase) {
  for (const cli_parse::CaseDescriptor& descriptor : cli_parse::registry()) {
    const Words words(descriptor.body->args.begin(), descriptor.body->args.end());
    SCOPED_TRACE(descriptor.name);
    const vorn_model::Prediction prediction = vorn_model::predict(words);
    EXPECT_EQ(prediction.record.has_value(), !descriptor.name.starts_with("reject_"));
    EXPECT_EQ(outcome_of(prediction), outcome_of(vorn::try_parse_cli(words)));
  }
}

struct Line {
  const char* words;  // after "vorn", split at blanks; '' is an empty word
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

TEST(ReferenceModel, ReadsEachLineAsTheGrammarSays) {
  for (const Line& line : lines) {
    SCOPED_TRACE(line.words);
    const Words words = words_of(line.words);
    EXPECT_EQ(outcome_of(vorn_model::predict(words)), line.outcome);
    EXPECT_EQ(outcome_of(vorn::try_parse_cli(words)), line.outcome);
  }
}

TEST(ReferenceModel, NamesTheRoleOfEveryWordItRead) {
  using vorn_model::Role;
  const vorn_model::Prediction prediction = vorn_model::predict(words_of("new-alarm --message-file=f a -- b c --x"));
  // a fills self_id, b time_spec after `--`, c starts the message list.
  const std::vector<Role> expected = {Role::Program,      Role::Subcommand, Role::NamedAttached, Role::Positional,
                                      Role::EndOfOptions, Role::Positional, Role::Positional,    Role::ListItem};
  ASSERT_EQ(prediction.roles.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(static_cast<int>(prediction.roles[n].role), static_cast<int>(expected[n])) << "word " << n;
  }
}

TEST(ReferenceModel, NamesTheFieldsInWhichRecordsDiffer) {
  const vorn_model::Prediction a = vorn_model::predict(words_of("poll myid --once"));
  const vorn_model::Prediction b = vorn_model::predict(words_of("poll other --timeout 1"));
  const vorn_model::Prediction c = vorn_model::predict(words_of("live stop"));
  const vorn_model::Prediction d = vorn_model::predict(words_of("live stop --all"));
  ASSERT_TRUE(a.record && b.record && c.record && d.record);
  EXPECT_EQ(vorn_model::field_differences(*a.record, *b.record),
            (std::vector<std::string>{"Poll.id", "Poll.timeout", "Poll.once"}));
  EXPECT_EQ(vorn_model::field_differences(*c.record, *d.record), (std::vector<std::string>{"Stop.all"}));
  EXPECT_EQ(vorn_model::field_differences(*a.record, *c.record), (std::vector<std::string>{"variant"}));
  EXPECT_TRUE(vorn_model::field_differences(*a.record, *a.record).empty());
}

}  // namespace
