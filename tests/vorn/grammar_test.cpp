// The vorn command line through the parse entry: which argument vectors give
// which record, and which fail with which kind of error.

#include "vorn/grammar/root_command.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/base/platform/path_text.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/serve/entry/tool_variables.hpp"
#include "vorn/model/command_records.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {

// Shows a record in its text form when an expectation fails. Internal
// linkage, so that other test files of this program may print it their own way.
[[maybe_unused]] static void PrintTo(const Commands& value, std::ostream* out) { *out << debug_text(value); }

namespace {

// The largest 64-bit value, 18446744073709551615. The record table expects it for --timeout,
// --period, the period of _psyche-wrapper and the seconds of pulse-wait. The failure table gives
// the same places 18446744073709551616, one more, and expects InvalidValue, so the two tables
// together pin the upper bound from both sides.
constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();
// The same bound for the one 32-bit number in these tables, the gen of _psyche-wrapper: 4294967295
// is read, 4294967296 is an InvalidValue.
constexpr std::uint32_t u32_max = std::numeric_limits<std::uint32_t>::max();

// The words after the program name.
using Words = std::vector<std::string>;

// Takes the words as a user types them after the program name and puts that name in front, because
// try_parse_cli wants the whole argument vector. Do not pass it a vector that already starts with
// "vorn": the second "vorn" would stand where a subcommand is expected. The rows of the failure
// table do start with it, and so they go through kind_of_failure instead.
cli::Result<Cli, cli::Error> parse(const Words& words) {
  Words args{"vorn"};
  args.insert(args.end(), words.begin(), words.end());
  return try_parse_cli(args);
}

// Builds the line that failure messages show; no parse reads it back. An empty word would vanish
// among the blanks, so it is written as two quotes: {"setup", ""} shows as vorn setup ''. Other
// words are copied as they are, without any quoting, so a word that holds a blank looks like two.
std::string command_line(const Words& words) {
  std::string line = "vorn";
  for (const std::string& word : words) line += word.empty() ? " ''" : " " + word;
  return line;
}

// Wraps a nested record twice, first as the command of top::Live and then as a top-level record,
// which is the shape a parse of `vorn live ...` gives. The parameter is the variant itself, so a
// row can pass a live::Start or any other alternative directly. The function may share its name
// with the namespace because a name in front of :: is never looked up as a function.
Commands live(LiveCommands::Variant command) {
  return Commands{top::Live{.command = LiveCommands{std::move(command)}}};
}

// The primary name of the subcommand that a record stands for.
std::string_view subcommand_name(const Commands& command) {
  // The name comes from the static info of whichever record type the variant holds, not from the
  // words that were typed. A line with the alias `deliver` therefore gives the name of top::Send,
  // and each `live ...` line gives the name of top::Live, whatever is nested in it. The reference
  // and const have to be stripped first, since :: cannot be applied to a reference type.
  return std::visit([](const auto& record) { return std::remove_cvref_t<decltype(record)>::info.name; }, command.value);
}

// The record that `poll <id>` must give when nothing else is typed. Rows that test an option start
// from this record and change only the members that the option sets, so a stray change to another
// member also shows up as a mismatch.
top::Poll poll_defaults(std::string id) {
  // The mode "listen" and the timeout 500 are spelled out here, so changing either default in the
  // grammar fails the poll rows until this follows. The flags setup, live, psyche and once are not
  // named and keep the initialisers of top::Poll.
  return top::Poll{.id = std::move(id),
                   .mode = "listen",
                   .timeout = 500,
                   .session_id = std::nullopt,
                   .pulse_interval = std::nullopt,
                   .parent = std::nullopt};
}

// The expected record of a new-alarm row. Only the message words and the file vary; an omitted
// file means that --message-file was not read as an option, either because it was not typed or
// because it became part of the message.
top::NewAlarm alarm(std::vector<std::string> message, std::optional<std::filesystem::path> file = std::nullopt) {
  // The id and the time are fixed, so each row that uses this helper has to type "myid" and "600".
  // The time stays text in the record: "600" is compared as a string and not as a number.
  return top::NewAlarm{
      .self_id = "myid", .time_spec = "600", .message_file = std::move(file), .message = std::move(message)};
}

// The expected record of a _psyche-wrapper row. period and gen are numbers, so "007" and "+5" must
// arrive as 7 and 5. pulse_psyche is text: left out it is "0", and "yes" stays "yes" instead of
// being turned into a truth value.
top::PsycheWrapper psyche_wrapper(std::uint64_t period, std::uint32_t gen, std::string pulse_psyche = "0") {
  // The id "doyle" and the session name "main" are fixed, so the rows must type them as the first
  // and the fourth word after the subcommand.
  return top::PsycheWrapper{.self_id = "doyle",
                            .period = period,
                            .gen = gen,
                            .session_name = "main",
                            .pulse_psyche = std::move(pulse_psyche)};
}

// Both parameters have the same type, so swapping them would still compile. The positional word
// comes first and the text of -m or --message second: `live signoff doyle yes --message done` is
// live_signoff("yes", "done"), and std::nullopt stands for a part that was not typed.
live::Signoff live_signoff(std::optional<std::string> has_psyche, std::optional<std::string> message) {
  return live::Signoff{.id = "doyle", .has_psyche = std::move(has_psyche), .message = std::move(message)};
}

// One row of the success table: the words without the program name, and the complete record they
// must give. Since the whole record is compared, a row also states what the members it does not
// mention must hold.
struct ParseCase {
  Words words;
  Commands expected;
};

// Checks one row in an order that matters: first that the parse succeeded, then that it holds a
// command, and only then what the command is. Each of the first two checks guards the access that
// follows it. The last check ties the parser to is_known_subcommand, so a subcommand that parses
// but is missing from that function fails here as well.
void expect_record(const ParseCase& c) {
  // The rows share one test and the same few assertion lines, so without this trace a failure
  // would not tell which command line it belongs to.
  SCOPED_TRACE(command_line(c.words));
  // Held in a local because the checks below read references into it.
  const cli::Result<Cli, cli::Error> result = parse(c.words);
  // Must be an ASSERT, since the lines below read the value. The error on the right is safe to
  // name here: GoogleTest evaluates the streamed message only when the assertion fails, which is
  // when an error exists.
  ASSERT_TRUE(result.has_value()) << result.error().debug_text();
  // The command is an optional inside Cli, so a successful result alone does not show that there
  // is one. Stopping here keeps the comparison below from reading an empty optional.
  ASSERT_TRUE(result->command.has_value()) << "a successful parse must hold a command";
  // Compares the kind of record together with its members, so a Signoff in place of a Stash with
  // the same texts is a mismatch. On failure both sides print through the PrintTo above.
  EXPECT_EQ(*result->command, c.expected);
  // The conversion only converts what is_known_subcommand accepts.
  EXPECT_TRUE(is_known_subcommand(subcommand_name(*result->command))) << subcommand_name(*result->command);
}

// Covers the command lines that parse. The poll records that differ from the defaults are built
// first, because changing a copy of poll_defaults is shorter than writing out the members in each
// row.
TEST(VornGrammar, CommandLinesGiveTheirRecord) {
  top::Poll poll_session = poll_defaults("myid");
  poll_session.session_id = "abc-123-uuid";
  top::Poll poll_empty_session = poll_defaults("myid");
  // An empty word is still a value: `--session-id ''` must give an optional that holds "", which
  // differs from the std::nullopt of a line without the option.
  poll_empty_session.session_id = "";
  top::Poll poll_flags = poll_defaults("myid");
  // The row for this record types "listen", which is also the default mode, so the three flags are
  // the only difference from poll_defaults.
  poll_flags.setup = poll_flags.live = poll_flags.psyche = true;
  top::Poll poll_once = poll_defaults("myid");
  // Two rows expect this one record, with --once before the id and after it, which shows that the
  // place of a flag among the positionals does not change the result.
  poll_once.once = true;
  // The row for this record mixes the forms: --parent stands before the id, --timeout=42 between
  // the two positionals, and --pulse-interval takes its value from the next word. With the options
  // and their values taken out, "myid" and "wait" remain and fill id and mode in that order.
  top::Poll poll_named = poll_defaults("myid");
  poll_named.mode = "wait";
  poll_named.timeout = 42;
  poll_named.pulse_interval = 30;
  poll_named.parent = "boss";
  // For the rows that differ from the defaults in the timeout alone. They cover both ends of the
  // range, 0 and u64_max, and two spellings that must still be read as plain decimals: "+5" gives
  // 5 and "007" gives 7.
  auto poll_timeout = [](std::uint64_t timeout) {
    top::Poll poll = poll_defaults("myid");
    poll.timeout = timeout;
    return poll;
  };
  // Pairs the sign with the joined form: in `--pulse-interval=+7` the value starts right after the
  // equals sign, and the plus belongs to the number, which gives 7.
  top::Poll poll_pulse = poll_defaults("myid");
  poll_pulse.pulse_interval = 7;

  // Where a message list is involved, the order of words decides the record. `new-alarm myid 600
  // --message-file info.json` sets the file and leaves the message empty. With "done" typed before
  // the option, the list has begun, so the file stays unset and the message holds three words:
  // "done", "--message-file" and "info.json". For the same reason --help after "done" is message
  // text and shows no help.
  const std::vector<ParseCase> cases = {
      // setup and poll: defaults, flags, options anywhere, numeric forms.
      {{"setup", "testid"}, Commands{top::Setup{.id = "testid", .mode = "listen"}}},
      {{"setup", "testid", "wait"}, Commands{top::Setup{.id = "testid", .mode = "wait"}}},
      {{"setup", ""}, Commands{top::Setup{.id = "", .mode = "listen"}}},
      {{"setup", "\u00E9t\u00E9 \u2192"}, Commands{top::Setup{.id = "\u00E9t\u00E9 \u2192", .mode = "listen"}}},
      {{"poll", "myid"}, Commands{poll_defaults("myid")}},
      {{"poll", "myid", "listen", "--setup", "--live", "--psyche"}, Commands{poll_flags}},
      {{"poll", "myid", "--session-id", "abc-123-uuid"}, Commands{poll_session}},
      {{"poll", "myid", "--session-id", ""}, Commands{poll_empty_session}},
      {{"poll", "--once", "myid"}, Commands{poll_once}},
      {{"poll", "myid", "--once"}, Commands{poll_once}},
      {{"poll", "--parent", "boss", "myid", "--timeout=42", "wait", "--pulse-interval", "30"}, Commands{poll_named}},
      {{"poll", "myid", "--timeout", "0"}, Commands{poll_timeout(0)}},
      {{"poll", "myid", "--timeout", "18446744073709551615"}, Commands{poll_timeout(u64_max)}},
      {{"poll", "myid", "--timeout", "+5"}, Commands{poll_timeout(5)}},
      {{"poll", "myid", "--timeout", "007"}, Commands{poll_timeout(7)}},
      {{"poll", "myid", "--pulse-interval=+7"}, Commands{poll_pulse}},
      // send and ring, and their hidden aliases.
      {{"send", "target", "from"}, Commands{top::Send{.target = "target", .from = "from", .reply_to = std::nullopt}}},
      {{"deliver", "target", "from"},
       Commands{top::Send{.target = "target", .from = "from", .reply_to = std::nullopt}}},
      {{"send", "target"}, Commands{top::Send{.target = "target", .from = std::nullopt, .reply_to = std::nullopt}}},
      {{"send", "target", "--reply-to", "myid"},
       Commands{top::Send{.target = "target", .from = std::nullopt, .reply_to = "myid"}}},
      {{"send", "target", "from", "--deferred"},
       Commands{top::Send{.target = "target", .from = "from", .reply_to = std::nullopt, .deferred = true}}},
      {{"ring", "target", "from"}, Commands{top::Ring{.target = "target", .from = "from"}}},
      {{"ask", "target", "from"}, Commands{top::Ring{.target = "target", .from = "from"}}},
      {{"ring", "target"}, Commands{top::Ring{.target = "target", .from = std::nullopt}}},
      // list: only --offline and --all exclude each other.
      {{"list"}, Commands{top::List{}}},
      {{"list", "--all", "--here", "--verbose"}, Commands{top::List{.all = true, .here = true, .verbose = true}}},
      {{"list", "--verbose", "--offline", "--here"},
       Commands{top::List{.offline = true, .here = true, .verbose = true}}},
      // Subcommands without arguments or with optional ones only.
      {{"whoami"}, Commands{top::Whoami{}}},
      {{"qmx-setup"}, Commands{top::QmxSetup{}}},
      {{"session-resume"}, Commands{top::SessionResume{}}},
      {{"plugin-session-start"}, Commands{top::PluginSessionStart{}}},
      {{"stop", "myid"}, Commands{top::Stop{.id = "myid"}}},
      {{"stop", "--all"}, Commands{top::Stop{.id = std::nullopt, .all = true}}},
      {{"stop", "myid", "--all"}, Commands{top::Stop{.id = "myid", .all = true}}},
      {{"cleanup-session"}, Commands{top::CleanupSession{}}},
      {{"cleanup-session", "sess123"}, Commands{top::CleanupSession{.session_id = "sess123"}}},
      {{"reboot"}, Commands{top::Reboot{}}},
      {{"reboot", "doyle"}, Commands{top::Reboot{.id = "doyle"}}},
      {{"list-working"}, Commands{top::ListWorking{}}},
      {{"list-working", "me"}, Commands{top::ListWorking{.self_id = "me"}}},
      {{"doctor"}, Commands{top::Doctor{}}},
      {{"doctor", "--fix"}, Commands{top::Doctor{.fix = true}}},
      // Hidden subcommands parse like visible ones.
      {{"signoff", "myid", "yes"}, Commands{top::Signoff{.id = "myid", .has_psyche = "yes"}}},
      {{"stash", "myid", "has_psyche"}, Commands{top::Stash{.id = "myid", .has_psyche = "has_psyche"}}},
      {{"stash", "myid"}, Commands{top::Stash{.id = "myid", .has_psyche = std::nullopt}}},
      {{"reply", "sender", "myid"}, Commands{top::Reply{.sender = "sender", .my_id = "myid"}}},
      {{"version-remind", "1.10.9"}, Commands{top::VersionRemind{.old = "1.10.9"}}},
      {{"hook-subagent-start"}, Commands{top::HookSubagentStart{}}},
      {{"hook-subagent-stop"}, Commands{top::HookSubagentStop{}}},
      {{"hook-check"}, Commands{top::HookCheck{}}},
      {{"hook-idle"}, Commands{top::HookIdle{}}},
      {{"hook-prompt"}, Commands{top::HookPrompt{}}},
      {{"_psyche-wrapper", "doyle", "480", "3", "main"}, Commands{psyche_wrapper(480, 3)}},
      {{"_psyche-wrapper", "doyle", "480", "3", "main", "1"}, Commands{psyche_wrapper(480, 3, "1")}},
      {{"_psyche-wrapper", "doyle", "480", "3", "main", "yes"}, Commands{psyche_wrapper(480, 3, "yes")}},
      {{"_psyche-wrapper", "doyle", "480", "4294967295", "main"}, Commands{psyche_wrapper(480, u32_max)}},
      {{"_psyche-wrapper", "doyle", "18446744073709551615", "0", "main"}, Commands{psyche_wrapper(u64_max, 0)}},
      {{"_psyche-wrapper", "doyle", "007", "+5", "main"}, Commands{psyche_wrapper(7, 5)}},
      {{"_spine-wrapper", "doyle", "waffle"}, Commands{top::SpineWrapper{.spine_id = "doyle", .touch_id = "waffle"}}},
      {{"_touch-wrapper", "doyle", "waffle"}, Commands{top::TouchWrapper{.spine_id = "doyle", .touch_id = "waffle"}}},
      {{"_echo-commune", "sess123", "selfid", "doyle"},
       Commands{top::EchoCommune{.session_uuid = "sess123", .self_id = "selfid", .psyche_id = "doyle"}}},
      {{"_echo-commune", "--force", "sess123", "selfid", "doyle", "--forward-to-self"},
       Commands{top::EchoCommune{.force = true,
                                 .forward_to_self = true,
                                 .session_uuid = "sess123",
                                 .self_id = "selfid",
                                 .psyche_id = "doyle"}}},
      // new-alarm: the message list takes every word after its first one.
      {{"new-alarm", "myid", "600"}, Commands{alarm({})}},
      {{"new-alarm", "myid", "600", "extra", "work", "done"}, Commands{alarm({"extra", "work", "done"})}},
      {{"new-alarm", "myid", "600", "--message-file", "info.json"}, Commands{alarm({}, "info.json")}},
      {{"new-alarm", "--message-file", "info.json", "myid", "600", "done"}, Commands{alarm({"done"}, "info.json")}},
      {{"new-alarm", "myid", "600", "extra", "-v", "done"}, Commands{alarm({"extra", "-v", "done"})}},
      {{"new-alarm", "myid", "600", "done", "--message-file", "info.json"},
       Commands{alarm({"done", "--message-file", "info.json"})}},
      {{"new-alarm", "myid", "600", "done", "--help", "-V"}, Commands{alarm({"done", "--help", "-V"})}},
      // A path keeps its bytes, valid UTF-8 or not.
      {{"new-alarm", "myid", "600", "--message-file", "\xFF\xFE.json"},
       Commands{alarm({}, cli::path_from_text("\xFF\xFE.json"))}},
      // live: start, revive and fork.
      {{"live", "start", "doyle"}, live(live::Start{.id = "doyle", .period = std::nullopt})},
      {{"live", "start", "doyle", "--period", "60"}, live(live::Start{.id = "doyle", .period = 60})},
      {{"live", "start", "doyle", "--pulse-psyche"},
       live(live::Start{.id = "doyle", .period = std::nullopt, .pulse_psyche = true})},
      {{"live", "start", "--period", "0", "doyle"}, live(live::Start{.id = "doyle", .period = 0})},
      {{"live", "start", "doyle", "--period=18446744073709551615"},
       live(live::Start{.id = "doyle", .period = u64_max})},
      {{"live", "revive", "doyle", "--pulse-psyche", "--period", "5"},
       live(live::Revive{.id = "doyle", .period = 5, .pulse_psyche = true})},
      {{"live", "fork", "src", "new", "--pulse-psyche"},
       live(live::Fork{.src = "src", .new_id = "new", .period = std::nullopt, .pulse_psyche = true})},
      {{"live", "fork", "--period", "9", "src", "new"}, live(live::Fork{.src = "src", .new_id = "new", .period = 9})},
      // live: stop and list.
      {{"live", "stop"}, live(live::Stop{})},
      {{"live", "stop", "myid"}, live(live::Stop{.id = "myid"})},
      {{"live", "stop", "--all"}, live(live::Stop{.id = std::nullopt, .all = true})},
      {{"live", "stop", "myid", "--all"}, live(live::Stop{.id = "myid", .all = true})},
      {{"live", "list"}, live(live::List{})},
      {{"live", "list", "--offline"}, live(live::List{.offline = true})},
      {{"live", "list", "--here", "--all", "--verbose"}, live(live::List{.all = true, .here = true, .verbose = true})},
      // live: optional and required self ids, seconds.
      {{"live", "commune"}, live(live::Commune{})},
      {{"live", "commune", "selfid"}, live(live::Commune{.self_id = "selfid"})},
      {{"live", "psyche-download"}, live(live::PsycheDownload{})},
      {{"live", "psyche-download", "me"}, live(live::PsycheDownload{.self_id = "me"})},
      {{"live", "clear-psyche"}, live(live::ClearPsyche{})},
      {{"live", "clear-psyche", "me"}, live(live::ClearPsyche{.self_id = "me"})},
      {{"live", "pulse-wait", "120"}, live(live::PulseWait{.seconds = 120})},
      {{"live", "pulse-wait", "18446744073709551615"}, live(live::PulseWait{.seconds = u64_max})},
      {{"live", "list-psyches"}, live(live::ListPsyches{})},
      {{"live", "suppress-drift", "me", "proj"}, live(live::SuppressDrift{.self_id = "me", .project = "proj"})},
      {{"live", "boot-spine", "doyle"}, live(live::BootSpine{.id = "doyle"})},
      {{"live", "pick-spec"}, live(live::PickSpec{})},
      {{"live", "pick-spec", "--resolve", "name"}, live(live::PickSpec{.resolve = "name"})},
      // live signoff: every form of -m / --message.
      {{"live", "signoff", "doyle"}, live(live_signoff(std::nullopt, std::nullopt))},
      {{"live", "signoff", "doyle", "-m", "done"}, live(live_signoff(std::nullopt, "done"))},
      {{"live", "signoff", "doyle", "-mdone"}, live(live_signoff(std::nullopt, "done"))},
      {{"live", "signoff", "doyle", "-m=done"}, live(live_signoff(std::nullopt, "done"))},
      {{"live", "signoff", "doyle", "--message=done"}, live(live_signoff(std::nullopt, "done"))},
      {{"live", "signoff", "doyle", "yes", "--message", "done"}, live(live_signoff("yes", "done"))},
      {{"live", "signoff", "-m", "done", "doyle", "yes"}, live(live_signoff("yes", "done"))},
      // live amend-signoff: the message list takes every word after its first one.
      {{"live", "amend-signoff", "doyle", "extra", "work", "done"},
       live(live::AmendSignoff{.self_id = "doyle", .message = {"extra", "work", "done"}})},
      {{"live", "amend-signoff", "doyle"}, live(live::AmendSignoff{.self_id = "doyle", .message = {}})},
      {{"live", "amend-signoff", "doyle", "note", "--all"},
       live(live::AmendSignoff{.self_id = "doyle", .message = {"note", "--all"}})},
      {{"live", "amend-signoff", "doyle", "note", "--help", "-h"},
       live(live::AmendSignoff{.self_id = "doyle", .message = {"note", "--help", "-h"}})},
  };

  // The assertions that stop a row return from expect_record only, not from this test, so one
  // failing row does not hide the results of the rows after it.
  for (const ParseCase& c : cases) expect_record(c);
}

// The kind of the error `args` (program name first) ends in; a record, when
// they parse, as its text, which no row expects.
std::string kind_of_failure(const std::vector<std::string>& args) {
  // Calls try_parse_cli directly instead of parse, because the rows of the failure table already
  // carry the program name.
  const cli::Result<Cli, cli::Error> result = try_parse_cli(args);
  // The outcome text made here is what a row's second column is compared with, so that column has
  // to use the same spelling, for example "InvalidValue".
  if (!result) return test_support::kind_outcome(result.error());
  // A parse that succeeds by mistake becomes text too, so the mismatch shows what was read instead
  // of just saying that there was no error. The command is tested first because a Cli can be
  // without one, and reading the empty optional would be undefined.
  return result->command ? "a record: " + debug_text(*result->command) : "a parse without a command";
}

// The text of a display (or of any error) that the command line ends with.
std::string error_text(const Words& words) {
  // Goes through parse, so callers leave out the program name, and an empty list stands for `vorn`
  // typed alone.
  const cli::Result<Cli, cli::Error> result = parse(words);
  // There is no error to read when the line parsed, so this case must leave before the last
  // return. It reports with ADD_FAILURE because the fatal GoogleTest macros return without a value
  // and cannot be used in a function that returns a string.
  if (result.has_value()) {
    ADD_FAILURE() << command_line(words) << " gave a record";
    // The empty text lets the caller go on. Two lines that both parsed by mistake would then
    // compare equal, but each of them has already been recorded as a failure above.
    return {};
  }
  // Help and version displays come back as errors as well, so this one accessor serves them and
  // real mistakes alike.
  return result.error().text();
}

// Covers the command lines that give no record, displays included. Several rows are the
// counterpart of a row in the success table: `list --all --here` parses while `list --all
// --offline` conflicts, and the bytes FF FE are accepted in a --message-file path while a lone FF
// as the id of setup is InvalidUtf8.
TEST(VornGrammar, CommandLinesFailWithTheirKind) {
  // Each row names the kind alone, not the message. The place of a word matters as much as its
  // form: "-1" after --timeout is taken as that option's value and fails as InvalidValue, while
  // "-5" where pulse-wait expects its positional is read as an option and fails as
  // UnknownArgument. Likewise `vorn` alone and `vorn --help` have different kinds, although the
  // next test requires their texts to be equal.
  test_support::expect_outcomes(
      {
          // Nothing, or nothing usable, after the program name or after `live`.
          {{"vorn"}, "DisplayHelpOnMissingArgumentOrSubcommand"},
          {{"vorn", "live"}, "DisplayHelpOnMissingArgumentOrSubcommand"},
          {{"vorn", "foobar"}, "UnknownSubcommand"},
          {{"vorn", "Setup"}, "UnknownSubcommand"},
          {{"vorn", "SETUP"}, "UnknownSubcommand"},
          {{"vorn", "setup "}, "UnknownSubcommand"},
          {{"vorn", "start"}, "UnknownSubcommand"},
          {{"vorn", "--foobar"}, "UnknownArgument"},
          {{"vorn", "live", "foobar"}, "UnknownSubcommand"},
          {{"vorn", "live", "Start"}, "UnknownSubcommand"},
          {{"vorn", "live", "poll", "myid"}, "UnknownSubcommand"},
          {{"vorn", "live", "--bogus"}, "UnknownArgument"},
          // Help and version displays, at each level.
          {{"vorn", "-h"}, "DisplayHelp"},
          {{"vorn", "--help"}, "DisplayHelp"},
          {{"vorn", "help"}, "DisplayHelp"},
          {{"vorn", "help", "poll"}, "DisplayHelp"},
          {{"vorn", "help", "live"}, "DisplayHelp"},
          {{"vorn", "help", "live", "start"}, "DisplayHelp"},
          {{"vorn", "poll", "--help"}, "DisplayHelp"},
          {{"vorn", "poll", "myid", "-h"}, "DisplayHelp"},
          {{"vorn", "whoami", "--help"}, "DisplayHelp"},
          {{"vorn", "live", "help"}, "DisplayHelp"},
          {{"vorn", "live", "--help"}, "DisplayHelp"},
          {{"vorn", "live", "help", "start"}, "DisplayHelp"},
          {{"vorn", "live", "start", "--help"}, "DisplayHelp"},
          {{"vorn", "live", "list-psyches", "-h"}, "DisplayHelp"},
          {{"vorn", "-V"}, "DisplayVersion"},
          {{"vorn", "--version"}, "DisplayVersion"},
          {{"vorn", "poll", "-V"}, "UnknownArgument"},
          {{"vorn", "poll", "myid", "--version"}, "UnknownArgument"},
          {{"vorn", "live", "-V"}, "UnknownArgument"},
          // Help stops the parse where it stands: what follows is not checked,
          // what came before is.
          {{"vorn", "poll", "--help", "--timeout", "abc"}, "DisplayHelp"},
          {{"vorn", "poll", "myid", "--timeout", "abc", "--help"}, "InvalidValue"},
          // A required positional is missing.
          {{"vorn", "setup"}, "MissingRequiredArgument"},
          {{"vorn", "poll"}, "MissingRequiredArgument"},
          {{"vorn", "poll", "--once"}, "MissingRequiredArgument"},
          {{"vorn", "send"}, "MissingRequiredArgument"},
          {{"vorn", "deliver"}, "MissingRequiredArgument"},
          {{"vorn", "ring"}, "MissingRequiredArgument"},
          {{"vorn", "ask"}, "MissingRequiredArgument"},
          {{"vorn", "signoff"}, "MissingRequiredArgument"},
          {{"vorn", "stash"}, "MissingRequiredArgument"},
          {{"vorn", "reply"}, "MissingRequiredArgument"},
          {{"vorn", "new-alarm"}, "MissingRequiredArgument"},
          {{"vorn", "new-alarm", "myid"}, "MissingRequiredArgument"},
          {{"vorn", "new-alarm", "--message-file", "info.json", "myid"}, "MissingRequiredArgument"},
          {{"vorn", "version-remind"}, "MissingRequiredArgument"},
          {{"vorn", "_psyche-wrapper"}, "MissingRequiredArgument"},
          {{"vorn", "_psyche-wrapper", "doyle"}, "MissingRequiredArgument"},
          {{"vorn", "_psyche-wrapper", "doyle", "480"}, "MissingRequiredArgument"},
          {{"vorn", "_psyche-wrapper", "doyle", "480", "3"}, "MissingRequiredArgument"},
          {{"vorn", "_spine-wrapper"}, "MissingRequiredArgument"},
          {{"vorn", "_spine-wrapper", "doyle"}, "MissingRequiredArgument"},
          {{"vorn", "_touch-wrapper", "doyle"}, "MissingRequiredArgument"},
          {{"vorn", "_echo-commune"}, "MissingRequiredArgument"},
          {{"vorn", "_echo-commune", "sess123"}, "MissingRequiredArgument"},
          {{"vorn", "_echo-commune", "sess123", "selfid", "--force"}, "MissingRequiredArgument"},
          {{"vorn", "live", "start"}, "MissingRequiredArgument"},
          {{"vorn", "live", "start", "--pulse-psyche"}, "MissingRequiredArgument"},
          {{"vorn", "live", "revive"}, "MissingRequiredArgument"},
          {{"vorn", "live", "boot-spine"}, "MissingRequiredArgument"},
          {{"vorn", "live", "signoff"}, "MissingRequiredArgument"},
          {{"vorn", "live", "signoff", "-m", "done"}, "MissingRequiredArgument"},
          {{"vorn", "live", "pulse-wait"}, "MissingRequiredArgument"},
          {{"vorn", "live", "suppress-drift"}, "MissingRequiredArgument"},
          {{"vorn", "live", "suppress-drift", "me"}, "MissingRequiredArgument"},
          {{"vorn", "live", "amend-signoff"}, "MissingRequiredArgument"},
          {{"vorn", "live", "fork"}, "MissingRequiredArgument"},
          {{"vorn", "live", "fork", "src"}, "MissingRequiredArgument"},
          // A positional word too many.
          {{"vorn", "whoami", "extra"}, "UnexpectedValue"},
          {{"vorn", "qmx-setup", "extra"}, "UnexpectedValue"},
          {{"vorn", "session-resume", "extra"}, "UnexpectedValue"},
          {{"vorn", "plugin-session-start", "extra"}, "UnexpectedValue"},
          {{"vorn", "hook-check", "extra"}, "UnexpectedValue"},
          {{"vorn", "hook-idle", "extra"}, "UnexpectedValue"},
          {{"vorn", "hook-prompt", "extra"}, "UnexpectedValue"},
          {{"vorn", "hook-subagent-start", "extra"}, "UnexpectedValue"},
          {{"vorn", "hook-subagent-stop", "extra"}, "UnexpectedValue"},
          {{"vorn", "list", "extra"}, "UnexpectedValue"},
          {{"vorn", "doctor", "extra"}, "UnexpectedValue"},
          {{"vorn", "setup", "testid", "wait", "extra"}, "UnexpectedValue"},
          {{"vorn", "poll", "myid", "listen", "extra"}, "UnexpectedValue"},
          {{"vorn", "send", "target", "from", "extra"}, "UnexpectedValue"},
          {{"vorn", "stop", "myid", "extra"}, "UnexpectedValue"},
          {{"vorn", "stash", "myid", "yes", "extra"}, "UnexpectedValue"},
          {{"vorn", "version-remind", "1.10.9", "extra"}, "UnexpectedValue"},
          {{"vorn", "_psyche-wrapper", "doyle", "480", "3", "main", "1", "extra"}, "UnexpectedValue"},
          {{"vorn", "_touch-wrapper", "doyle", "waffle", "extra"}, "UnexpectedValue"},
          {{"vorn", "_echo-commune", "sess123", "selfid", "doyle", "extra"}, "UnexpectedValue"},
          {{"vorn", "live", "list-psyches", "x"}, "UnexpectedValue"},
          {{"vorn", "live", "start", "doyle", "extra"}, "UnexpectedValue"},
          {{"vorn", "live", "pulse-wait", "120", "extra"}, "UnexpectedValue"},
          {{"vorn", "live", "fork", "src", "new", "extra"}, "UnexpectedValue"},
          {{"vorn", "live", "signoff", "doyle", "yes", "extra"}, "UnexpectedValue"},
          // A flag given a value.
          {{"vorn", "poll", "myid", "--once=yes"}, "UnexpectedValue"},
          {{"vorn", "doctor", "--fix=yes"}, "UnexpectedValue"},
          {{"vorn", "live", "list", "--all=yes"}, "UnexpectedValue"},
          {{"vorn", "live", "start", "doyle", "--pulse-psyche=1"}, "UnexpectedValue"},
          // A name that the subcommand does not declare.
          {{"vorn", "poll", "myid", "--bogus"}, "UnknownArgument"},
          {{"vorn", "poll", "myid", "-m", "x"}, "UnknownArgument"},
          {{"vorn", "setup", "testid", "--all"}, "UnknownArgument"},
          {{"vorn", "new-alarm", "--bogus", "myid", "600"}, "UnknownArgument"},
          {{"vorn", "new-alarm", "myid", "600", "--bogus"}, "UnknownArgument"},
          {{"vorn", "live", "start", "doyle", "--resolve", "x"}, "UnknownArgument"},
          {{"vorn", "live", "signoff", "doyle", "-x"}, "UnknownArgument"},
          {{"vorn", "live", "amend-signoff", "doyle", "--bogus"}, "UnknownArgument"},
          // A positional word that looks like an option is read as one.
          {{"vorn", "_psyche-wrapper", "doyle", "480", "-1", "main"}, "UnknownArgument"},
          {{"vorn", "live", "pulse-wait", "-5"}, "UnknownArgument"},
          // --offline and --all exclude each other, in either order, at both levels.
          {{"vorn", "list", "--all", "--offline"}, "ArgumentConflict"},
          {{"vorn", "list", "--offline", "--all"}, "ArgumentConflict"},
          {{"vorn", "live", "list", "--all", "--offline"}, "ArgumentConflict"},
          {{"vorn", "live", "list", "--offline", "--all"}, "ArgumentConflict"},
          // Every option and flag stands at most once.
          {{"vorn", "poll", "myid", "--once", "--once"}, "ArgumentConflict"},
          {{"vorn", "poll", "myid", "--timeout", "1", "--timeout", "2"}, "ArgumentConflict"},
          {{"vorn", "poll", "myid", "--timeout=1", "--timeout", "1"}, "ArgumentConflict"},
          {{"vorn", "send", "target", "--deferred", "--deferred"}, "ArgumentConflict"},
          {{"vorn", "doctor", "--fix", "--fix"}, "ArgumentConflict"},
          {{"vorn", "new-alarm", "--message-file", "a", "--message-file", "b", "myid", "600"}, "ArgumentConflict"},
          {{"vorn", "live", "stop", "--all", "--all"}, "ArgumentConflict"},
          {{"vorn", "live", "start", "doyle", "--period", "60", "--period", "300"}, "ArgumentConflict"},
          {{"vorn", "live", "signoff", "doyle", "-m", "a", "--message", "b"}, "ArgumentConflict"},
          {{"vorn", "live", "signoff", "doyle", "-m", "a", "-m", "b"}, "ArgumentConflict"},
          // Integers: decimal and within range, and an option needs its value.
          {{"vorn", "poll", "myid", "--timeout", "18446744073709551616"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout", "-1"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout=-1"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout", "1.5"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout", "abc"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout", ""}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout", "0x10"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout", "1e3"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--timeout"}, "InvalidValue"},
          {{"vorn", "poll", "myid", "--pulse-interval", "18446744073709551616"}, "InvalidValue"},
          {{"vorn", "_psyche-wrapper", "doyle", "480", "4294967296", "main"}, "InvalidValue"},
          {{"vorn", "_psyche-wrapper", "doyle", "18446744073709551616", "3", "main"}, "InvalidValue"},
          {{"vorn", "_psyche-wrapper", "doyle", "480", "1.5", "main"}, "InvalidValue"},
          {{"vorn", "_psyche-wrapper", "doyle", "abc", "3", "main"}, "InvalidValue"},
          {{"vorn", "live", "start", "doyle", "--period", "18446744073709551616"}, "InvalidValue"},
          {{"vorn", "live", "start", "doyle", "--period", "-5"}, "InvalidValue"},
          {{"vorn", "live", "start", "doyle", "--period", "abc"}, "InvalidValue"},
          {{"vorn", "live", "start", "doyle", "--period"}, "InvalidValue"},
          {{"vorn", "live", "pulse-wait", "18446744073709551616"}, "InvalidValue"},
          {{"vorn", "live", "pulse-wait", "1.5"}, "InvalidValue"},
          {{"vorn", "live", "signoff", "doyle", "-m"}, "InvalidValue"},
          {{"vorn", "live", "pick-spec", "--resolve"}, "InvalidValue"},
          {{"vorn", "new-alarm", "myid", "600", "--message-file"}, "InvalidValue"},
          // Texts must be valid UTF-8, also in a message list; a path need not be.
          {{"vorn", "setup", "\xFF"}, "InvalidUtf8"},
          {{"vorn", "send", "target", "\xC3\x28"}, "InvalidUtf8"},
          {{"vorn", "poll", "myid", "--session-id", "\xC0\xAF"}, "InvalidUtf8"},
          {{"vorn", "new-alarm", "myid", "600", "fine", "\xFF"}, "InvalidUtf8"},
          {{"vorn", "live", "commune", "\xED\xA0\x80"}, "InvalidUtf8"},
          {{"vorn", "live", "signoff", "doyle", "-m", "\xE2\x82"}, "InvalidUtf8"},
          {{"vorn", "live", "amend-signoff", "doyle", "ok", "\xFF"}, "InvalidUtf8"},
      },
      kind_of_failure);
}

// Help shown for an empty command line is the help of that command, and
// every way of asking for one command's help shows the same text.
TEST(VornGrammar, HelpTextsAgreeBetweenTheWaysOfAskingForThem) {
  // Each inner list is a group of command lines that must show one and the same text. The empty
  // entry in the first group is `vorn` alone. A bare `live` belongs to its group because it shows
  // help, but a bare `poll` or `live start` does not: both require an id and end in
  // MissingRequiredArgument.
  const std::vector<std::vector<Words>> same_text = {
      {{}, {"--help"}, {"-h"}, {"help"}},
      {{"live"}, {"live", "--help"}, {"help", "live"}, {"live", "help"}},
      {{"live", "start", "--help"}, {"help", "live", "start"}, {"live", "help", "start"}, {"live", "start", "-h"}},
      {{"poll", "--help"}, {"help", "poll"}, {"poll", "myid", "-h"}},
  };
  // The first line of a group is the reference and the others are compared with it, which is
  // enough to show that they all agree with one another.
  for (const std::vector<Words>& group : same_text) {
    const std::string first = error_text(group.front());
    // Agreement alone would also hold if each line of the group gave an empty text, so the
    // reference must have some content before the comparison means anything.
    EXPECT_NE(first, "") << command_line(group.front());
    // The reference is compared with itself too, which does no harm and keeps the loop plain. The
    // message names the line that deviates.
    for (const Words& words : group) EXPECT_EQ(error_text(words), first) << command_line(words);
  }
  // Each level's help is its own.
  EXPECT_NE(error_text({"--help"}), error_text({"live", "--help"}));
  // The groups above would still pass if each level showed the help of the root. This check and
  // the one before it rule that out by comparing each level with the one directly below it: root
  // with live, and live with live start.
  EXPECT_NE(error_text({"live", "--help"}), error_text({"live", "start", "--help"}));
}

// Compares the complete text, including the single line break at its end. The version is written
// out here, so these two expectations have to change together with the version of the tool. Both
// spellings are typed at the root because subcommands refuse them: `poll -V` is an
// UnknownArgument.
TEST(VornGrammar, VersionDisplayNamesToolAndVersion) {
  EXPECT_EQ(error_text({"-V"}), "vorn 1.11.15\n");
  EXPECT_EQ(error_text({"--version"}), "vorn 1.11.15\n");
}

// Checks is_known_subcommand by itself, without a parse, from both sides: first the names it must
// accept, then near misses it must refuse.
TEST(VornGrammar, KnownSubcommandsAreExactlyTheTopLevelPrimaryNames) {
  // The names are written out by hand instead of being read from the grammar, so renaming a
  // subcommand fails here until the list follows. Hidden subcommands such as "stash" and
  // "_psyche-wrapper" belong in it, since they have records like the visible ones.
  for (std::string_view name : {"setup",
                                "poll",
                                "send",
                                "ring",
                                "list",
                                "whoami",
                                "stop",
                                "cleanup-session",
                                "qmx-setup",
                                "reboot",
                                "signoff",
                                "stash",
                                "reply",
                                "session-resume",
                                "plugin-session-start",
                                "live",
                                "new-alarm",
                                "version-remind",
                                "hook-subagent-start",
                                "hook-subagent-stop",
                                "list-working",
                                "_psyche-wrapper",
                                "_spine-wrapper",
                                "_touch-wrapper",
                                "hook-check",
                                "hook-idle",
                                "hook-prompt",
                                "doctor",
                                "_echo-commune"}) {
    EXPECT_TRUE(is_known_subcommand(name)) << name;
  }
  // Each name is refused for a reason. "deliver" and "ask" are aliases, and a record carries the
  // primary name. "help" ends in a display and has no record. "start" and "pulse-wait" exist only
  // below live. The rest differ from a real name by case, a blank or a missing underscore, or are
  // the empty word or the tool's own name.
  for (std::string_view name : {"deliver", "ask", "help", "Setup", "SETUP", "setup ", " setup", "start", "pulse-wait",
                                "", "psyche-wrapper", "echo-commune", "vorn"}) {
    // The quotes in the message make the blank in "setup " and the empty name visible, which would
    // otherwise be lost in the output.
    EXPECT_FALSE(is_known_subcommand(name)) << '"' << name << '"';
  }
  // Compared as bytes, not as a C string.
  EXPECT_FALSE(is_known_subcommand(std::string_view("setup\0", 6)));
}

}  // namespace
}  // namespace vorn

// The names the manual gives vorn's variables are the ones cli::run_tool derives from the tool's name.
TEST(VornVariables, AreTheNamesTheEntryReads) {
  // The prefix is derived from the tool's name and must already end with whatever separates it
  // from the suffix, because the lines below append the suffix directly.
  const std::string prefix = cli::variable_prefix(vorn::tool_name);
  // Here and in the next three lines the suffix is spelled out and the full name comes from vorn's
  // own constant. Renaming the tool or changing how the prefix is formed therefore fails the test
  // until the constants are changed to match.
  EXPECT_EQ(prefix + "COMPLETE", vorn::completion_variable);
  EXPECT_EQ(prefix + "OUTPUT", vorn::output_variable);
  EXPECT_EQ(prefix + "DESCRIBE", vorn::describe_variable);
  EXPECT_EQ(prefix + "CALL", vorn::call_variable);
}
