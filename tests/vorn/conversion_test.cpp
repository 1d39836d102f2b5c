// The conversion from matches to records, on matches made by hand: what the
// parser cannot hand over with a correct grammar (no subcommand, unknown
// names, missing values) still has a defined outcome.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/values/matches.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/command_records.hpp"
#include "vorn/model/text_form.hpp"

namespace vorn {

// Shows a record in its text form when an expectation fails. Internal
// linkage, so that other test files of this program may print it their own way.
[[maybe_unused]] static void PrintTo(const Commands& value, std::ostream* out) { *out << debug_text(value); }
// Googletest finds PrintTo by argument-dependent lookup, so both overloads stand directly in vorn.
// Without this one, an unequal LiveCommands in LeftoversAreNoError would not be shown in its text
// form.
[[maybe_unused]] static void PrintTo(const LiveCommands& value, std::ostream* out) { *out << debug_text(value); }

namespace {

using cli::ErrorKind;
using cli::Matches;

// One argument of a hand-made match set: its id, declared with the kind of
// its value. Ids are literals: the matches keep views of them.
struct Slot {
  std::string_view id;
  // The alternative held here also decides the declared kind, so the tables spell out std::string,
  // std::uint64_t and the like. A slot needs a value even when its id is listed in `without`,
  // because the kind is still read from it.
  cli::Value value;
};

// Declares every slot and stores the values of all but the `without` ids.
Matches matches_of(const std::vector<Slot>& slots, const std::set<std::string_view>& without = {}) {
  Matches matches;
  for (const Slot& slot : slots) {
    // The cast relies on the alternatives of cli::Value standing in the same order as the
    // enumerators of ValueKind. Reordering one without the other would declare ids under the wrong
    // kind.
    matches.declare(slot.id, static_cast<cli::ValueKind>(slot.value.index()));
    // The declaration comes first and is unconditional, so an id in `without` is known to the
    // matches but has no value. That is the state of an argument that was not given, as opposed to
    // one that was never declared.
    if (!without.contains(slot.id)) matches.add_value(slot.id, slot.value);
  }
  return matches;
}

// Builds one level of nesting: a parent whose sole content is the chosen subcommand. Calls can be
// stacked, so the matches of a whole command line are built from the innermost level outwards.
Matches with_subcommand(std::string_view name, Matches sub) {
  Matches parent;
  parent.set_subcommand(name, std::move(sub));
  return parent;
}

// A value for each field of Poll, paired by name with full_poll; change the two together. The
// texts differ from one another, as do the two numbers, so a conversion that read one text or
// number field for another would give an unequal record. A false flag is still a stored value:
// leaving out "once" is an error, not false.
std::vector<Slot> poll_slots() {
  return {
      {"id", std::string("myid")},
      {"mode", std::string("listen")},
      {"setup", true},
      {"live", false},
      {"psyche", true},
      {"timeout", std::uint64_t{500}},
      {"session_id", std::string("sess")},
      {"pulse_interval", std::uint64_t{30}},
      {"parent", std::string("boss")},
      {"once", false},
  };
}

// The record that poll_slots must convert to, with the optional fields filled. Designated
// initializers have to follow the order of the members, so reordering the fields of top::Poll
// means reordering them here too.
top::Poll full_poll() {
  return top::Poll{.id = "myid",
                   .mode = "listen",
                   .setup = true,
                   .live = false,
                   .psyche = true,
                   .timeout = 500,
                   .session_id = "sess",
                   .pulse_interval = 30,
                   .parent = "boss",
                   .once = false};
}

// Of these three, "period" alone may lack a value and then gives an empty optional; a missing "id"
// or "pulse_psyche" is an error.
std::vector<Slot> start_slots() {
  return {{"id", std::string("doyle")}, {"period", std::uint64_t{60}}, {"pulse_psyche", true}};
}

// Gives root, then "live", then the named subcommand, as Cli::from_matches takes it. Tests that
// call LiveCommands::from_matches directly pass the live level itself, built by with_subcommand
// alone.
Matches root_with_live(std::string_view name, Matches sub) {
  return with_subcommand("live", with_subcommand(name, std::move(sub)));
}

// The message names the id as declared, not its command line spelling: missing("pulse_psyche")
// ends in "pulse_psyche", without dashes or hyphens.
std::string missing(std::string_view id) {
  return "the following required argument was not provided: " + std::string(id);
}

// A template because Cli, Commands and LiveCommands each come back in a Result of their own type.
template <class T>
void expect_error(const cli::Result<T, cli::Error>& result, ErrorKind kind, const std::string& message) {
  // A failed ASSERT returns from this helper but not from the test that called it. A caller that
  // reads the error afterwards must check has_value() again, as LiveErrorsPassThroughUnchanged
  // does.
  ASSERT_FALSE(result.has_value());
  // Compared by name, so that a failure shows readable kinds.
  EXPECT_EQ(cli::to_string(result.error().kind()), cli::to_string(kind));
  EXPECT_EQ(result.error().message(), message);
  // Not rendered: the parse entry renders it against the root command.
  EXPECT_EQ(result.error().text(), message);
}

// Cli is more lenient than Commands: "foobar" gives a Cli without a command here, while
// Commands::from_matches reports the same name as an UnknownSubcommand.
TEST(CliConversion, NoSubcommandOrANameOutsideTheTopLevelGivesNoCommand) {
  Matches root;
  const cli::Result<Cli, cli::Error> none = Cli::from_matches(root);
  ASSERT_TRUE(none.has_value()) << none.error().debug_text();
  EXPECT_FALSE(none->command.has_value());

  // Aliases and the generated help never reach the conversion under their
  // own name; if they did, they would not be converted.
  for (std::string_view name : {"foobar", "deliver", "ask", "help", "start", "Poll", ""}) {
    SCOPED_TRACE(name);
    // The matches carry a complete set of Poll values, so an absent command can come only from the
    // name. "Poll" shows that case counts, and "start" that a name of the live level does not
    // count at the top.
    Matches matches = with_subcommand(name, matches_of(poll_slots()));
    const cli::Result<Cli, cli::Error> result = Cli::from_matches(matches);
    ASSERT_TRUE(result.has_value()) << result.error().debug_text();
    EXPECT_FALSE(result->command.has_value());
  }
}

struct ConversionCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture. It is called inside the
  // loop, under the trace that names the case.
  Matches (*make)();
  Commands expected;
};

TEST(CliConversion, HandMadeMatchesGiveTheRecord) {
  const std::vector<ConversionCase> cases = {
      {"every field of Poll", [] { return with_subcommand("poll", matches_of(poll_slots())); }, Commands{full_poll()}},
      {"a variant without fields", [] { return with_subcommand("whoami", Matches{}); }, Commands{top::Whoami{}}},
      {"absent optional fields stay absent",
       [] {
         return with_subcommand("poll", matches_of(poll_slots(), {"session_id", "pulse_interval", "parent"}));
       },
       [] {
         // Starts from the full record and clears three fields, so the case also checks that the
         // other seven keep their values.
         top::Poll poll = full_poll();
         poll.session_id.reset();
         poll.pulse_interval.reset();
         poll.parent.reset();
         return Commands{poll};
       }()},
      {"path and word list",
       [] {
         // The byte 0xFF is not valid UTF-8; a path has to come through with it unchanged. A
         // single value under "message" becomes a list of one word.
         return with_subcommand("new-alarm", matches_of({{"self_id", std::string("me")},
                                                         {"time_spec", std::string("600")},
                                                         {"message_file", std::filesystem::path("\xFF.txt")},
                                                         {"message", std::string("a")}}));
       },
       Commands{top::NewAlarm{
           .self_id = "me", .time_spec = "600", .message_file = std::filesystem::path("\xFF.txt"), .message = {"a"}}}},
      {"no message words give an empty list",
       [] {
         // Both ids stay declared but have no value. The field type decides what that means:
         // message_file becomes nullopt and message an empty vector, and neither is a missing
         // argument.
         return with_subcommand("new-alarm", matches_of({{"self_id", std::string("me")},
                                                         {"time_spec", std::string("600")},
                                                         {"message_file", std::filesystem::path("f")},
                                                         {"message", std::string("a")}},
                                                        {"message_file", "message"}));
       },
       Commands{top::NewAlarm{.self_id = "me", .time_spec = "600", .message_file = std::nullopt, .message = {}}}},
      {"u64 and u32",
       [] {
         // The widths must match the fields: period is read as 64 bits and gen as 32. Here
         // pulse_psyche is the text "1", unlike the flag of the same name in live start.
         return with_subcommand("_psyche-wrapper", matches_of({{"self_id", std::string("doyle")},
                                                               {"period", std::uint64_t{480}},
                                                               {"gen", std::uint32_t{3}},
                                                               {"session_name", std::string("main")},
                                                               {"pulse_psyche", std::string("1")}}));
       },
       Commands{top::PsycheWrapper{
           .self_id = "doyle", .period = 480, .gen = 3, .session_name = "main", .pulse_psyche = "1"}}},
      {"live start", [] { return root_with_live("start", matches_of(start_slots())); },
       Commands{top::Live{.command = {live::Start{.id = "doyle", .period = 60, .pulse_psyche = true}}}}},
      {"live start without period", [] { return root_with_live("start", matches_of(start_slots(), {"period"})); },
       Commands{top::Live{.command = {live::Start{.id = "doyle", .period = std::nullopt, .pulse_psyche = true}}}}},
      {"live list-psyches", [] { return root_with_live("list-psyches", Matches{}); },
       Commands{top::Live{.command = {live::ListPsyches{}}}}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Matches matches = c.make();
    const cli::Result<Cli, cli::Error> result = Cli::from_matches(matches);
    if (!result.has_value()) {
      // Records the failure and goes on, where an ASSERT would end the test and skip the remaining
      // cases.
      ADD_FAILURE() << result.error().debug_text();
      continue;
    }
    // Compares the optional command with a plain Commands, so an absent command is reported as
    // unequal instead of being dereferenced.
    EXPECT_EQ(result->command, c.expected);
  }
}

// The two levels that choose among subcommands.
enum class Level { top, live };

struct SubcommandCase {
  const char* name;
  // Says which from_matches gets the result of `make`. That result is the level itself, so the
  // live cases are not wrapped in "live".
  Level level;
  Matches (*make)();
  ErrorKind kind;
  std::string message;
};

TEST(CommandsConversion, MissingOrUnknownSubcommandIsAnError) {
  const std::vector<SubcommandCase> cases = {
      {"no subcommand", Level::top, [] { return Matches{}; }, ErrorKind::MissingSubcommand,
       "a subcommand is required but one was not provided"},
      {"unknown name", Level::top, [] { return with_subcommand("foobar", Matches{}); }, ErrorKind::UnknownSubcommand,
       "the subcommand 'foobar' wasn't recognized"},
      {"live: no subcommand", Level::live, [] { return Matches{}; }, ErrorKind::MissingSubcommand,
       "a subcommand is required but one was not provided"},
      {"live: unknown name", Level::live, [] { return with_subcommand("foobar", Matches{}); },
       ErrorKind::UnknownSubcommand, "the subcommand 'foobar' wasn't recognized"},
      // A name of the other level is unknown here.
      {"live: a top-level name", Level::live, [] { return with_subcommand("poll", matches_of(poll_slots())); },
       ErrorKind::UnknownSubcommand, "the subcommand 'poll' wasn't recognized"},
  };
  for (const SubcommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Matches matches = c.make();
    if (c.level == Level::top) {
      expect_error(Commands::from_matches(matches), c.kind, c.message);
    } else {
      expect_error(LiveCommands::from_matches(matches), c.kind, c.message);
    }
  }
}

// Words under the empty id are what a catch-all for undeclared subcommands
// would store: such a match is not the declared subcommand of that name.
TEST(CommandsConversion, KnownNameWithCatchAllWordsIsUnknown) {
  // Takes the slots by value and appends an entry under the empty id, leaving the declared values
  // complete. The error therefore cannot come from a missing field.
  auto with_catch_all = [](std::vector<Slot> slots) {
    slots.push_back({"", std::string("word")});
    return matches_of(slots);
  };
  Matches whoami = with_subcommand("whoami", with_catch_all({}));
  expect_error(Commands::from_matches(whoami), ErrorKind::UnknownSubcommand,
               "the subcommand 'whoami' wasn't recognized");

  Matches poll = with_subcommand("poll", with_catch_all(poll_slots()));
  // Through Cli this is still an error: "poll" is a known name, so Cli does not treat it as no
  // command the way it does "foobar".
  expect_error(Cli::from_matches(poll), ErrorKind::UnknownSubcommand, "the subcommand 'poll' wasn't recognized");

  Matches start = root_with_live("start", with_catch_all(start_slots()));
  expect_error(Cli::from_matches(start), ErrorKind::UnknownSubcommand, "the subcommand 'start' wasn't recognized");

  Matches list_psyches = root_with_live("list-psyches", with_catch_all({}));
  expect_error(Cli::from_matches(list_psyches), ErrorKind::UnknownSubcommand,
               "the subcommand 'list-psyches' wasn't recognized");
}

struct MissingCase {
  std::set<std::string_view> without;
  std::string_view reported;  // the first of them in declaration order
};

TEST(CommandsConversion, MissingValueNamesTheFirstFieldWithoutOne) {
  // The set sorts its ids by text, but the report follows the fields: without "setup" and
  // "psyche", the set begins with "psyche" and the error names "setup". In the last case
  // session_id is missing as well, but it is optional and so never the one reported.
  const std::vector<MissingCase> poll_cases = {
      {{"timeout"}, "timeout"}, {{"id", "timeout"}, "id"},      {{"mode"}, "mode"},
      {{"once"}, "once"},       {{"setup", "psyche"}, "setup"}, {{"timeout", "session_id", "once"}, "timeout"},
  };
  for (const MissingCase& c : poll_cases) {
    SCOPED_TRACE("poll without " + std::string(c.reported));
    Matches matches = with_subcommand("poll", matches_of(poll_slots(), c.without));
    expect_error(Cli::from_matches(matches), ErrorKind::MissingRequiredArgument, missing(c.reported));
  }

  // In the third case "period" comes first among the fields but is optional, so the error names
  // "pulse_psyche".
  const std::vector<MissingCase> start_cases = {
      {{"id"}, "id"},
      {{"pulse_psyche"}, "pulse_psyche"},
      {{"period", "pulse_psyche"}, "pulse_psyche"},
      {{"id", "pulse_psyche"}, "id"},
  };
  for (const MissingCase& c : start_cases) {
    SCOPED_TRACE("live start without " + std::string(c.reported));
    Matches matches = with_subcommand("start", matches_of(start_slots(), c.without));
    expect_error(LiveCommands::from_matches(matches), ErrorKind::MissingRequiredArgument, missing(c.reported));
  }
}

// An error of the live level comes out of the top level as it was made.
TEST(CommandsConversion, LiveErrorsPassThroughUnchanged) {
  struct LiveCase {
    const char* name;
    // Called three times per case, since a conversion takes the subcommand out of the matches it
    // is given and they cannot be used again.
    Matches (*make_live_level)();
    ErrorKind kind;
    std::string message;
  };
  const std::vector<LiveCase> cases = {
      {"no subcommand", [] { return Matches{}; }, ErrorKind::MissingSubcommand,
       "a subcommand is required but one was not provided"},
      {"foobar", [] { return with_subcommand("foobar", Matches{}); }, ErrorKind::UnknownSubcommand,
       "the subcommand 'foobar' wasn't recognized"},
      {"start without id", [] { return with_subcommand("start", matches_of(start_slots(), {"id"})); },
       ErrorKind::MissingRequiredArgument, missing("id")},
      {"suppress-drift without project",
       [] {
         return with_subcommand(
             "suppress-drift",
             matches_of({{"self_id", std::string("me")}, {"project", std::string("p")}}, {"project"}));
       },
       ErrorKind::MissingRequiredArgument, missing("project")},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Matches live_level = c.make_live_level();
    expect_error(LiveCommands::from_matches(live_level), c.kind, c.message);
    Matches via_commands = with_subcommand("live", c.make_live_level());
    expect_error(Commands::from_matches(via_commands), c.kind, c.message);
    Matches via_cli = with_subcommand("live", c.make_live_level());
    const cli::Result<Cli, cli::Error> result = Cli::from_matches(via_cli);
    expect_error(result, c.kind, c.message);
    // expect_error may have returned early on a result that holds a record, and such a result has
    // no error to ask for a tip.
    if (!result.has_value()) {
      EXPECT_FALSE(result.error().tip().has_value());
    }
  }
}

// Entries that the conversion never reads, such as the argument group, or
// values it has no field for, are left behind without complaint.
TEST(CommandsConversion, LeftoversAreNoError) {
  std::vector<Slot> slots = poll_slots();
  slots.push_back({"Poll", std::string("id")});
  slots.push_back({"unread", std::uint32_t{7}});
  Matches poll = with_subcommand("poll", matches_of(slots));
  // This leftover sits at the root, beside the chosen subcommand, while "Poll" and "unread" sit
  // inside it. The second half does the same one level down, with "Live" beside "start" and
  // "Start" inside it.
  poll.declare("Cli", cli::ValueKind::Text);
  poll.add_value("Cli", std::string("root group"));
  const cli::Result<Cli, cli::Error> top_result = Cli::from_matches(poll);
  ASSERT_TRUE(top_result.has_value()) << top_result.error().debug_text();
  EXPECT_EQ(top_result->command, Commands{full_poll()});

  std::vector<Slot> live_slots = start_slots();
  live_slots.push_back({"Start", std::string("id")});
  Matches live_level = with_subcommand("start", matches_of(live_slots));
  live_level.declare("Live", cli::ValueKind::Flag);
  live_level.add_value("Live", true);
  const cli::Result<LiveCommands, cli::Error> live_result = LiveCommands::from_matches(live_level);
  ASSERT_TRUE(live_result.has_value()) << live_result.error().debug_text();
  const LiveCommands expected{live::Start{.id = "doyle", .period = 60, .pulse_psyche = true}};
  EXPECT_EQ(*live_result, expected);
}

// The record takes over the matches' own storage; the matches give up the
// chosen subcommand with everything in it.
TEST(CommandsConversion, ValuesAreMovedOutOfTheMatches) {
  // 64 characters are more than the usual standard libraries keep inside the string object. The
  // text is therefore on the heap, and a move hands over the buffer with its address; a short text
  // would change address even when moved.
  std::string id(64, 'i');
  std::string word(64, 'w');
  // Addresses as numbers: a pointer kept past the move would point into a buffer that may be gone.
  const auto address = [](const std::string& text) { return reinterpret_cast<std::uintptr_t>(text.data()); };
  const std::uintptr_t id_storage = address(id);
  const std::uintptr_t word_storage = address(word);
  // Built by hand because matches_of copies the slot values, which would change the addresses
  // compared below.
  Matches alarm_level;
  alarm_level.declare("self_id", cli::ValueKind::Text);
  alarm_level.declare("time_spec", cli::ValueKind::Text);
  alarm_level.declare("message_file", cli::ValueKind::Path);
  alarm_level.declare("message", cli::ValueKind::Text);
  alarm_level.add_value("self_id", std::move(id));
  alarm_level.add_value("time_spec", std::string("600"));
  alarm_level.add_value("message", std::move(word));
  // A second value under the same id is added behind the first, and the record's list keeps that
  // order.
  alarm_level.add_value("message", std::string("second"));
  Matches root = with_subcommand("new-alarm", std::move(alarm_level));

  const cli::Result<Commands, cli::Error> result = Commands::from_matches(root);
  ASSERT_TRUE(result.has_value()) << result.error().debug_text();
  const top::NewAlarm* alarm = result->get_if<top::NewAlarm>();
  ASSERT_NE(alarm, nullptr) << debug_text(*result);
  EXPECT_EQ(alarm->self_id, std::string(64, 'i'));
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(alarm->message.size(), 2u);
  EXPECT_EQ(alarm->message[1], "second");
  EXPECT_EQ(address(alarm->self_id), id_storage) << "the text was copied, not moved";
  EXPECT_EQ(address(alarm->message[0]), word_storage) << "the word was copied, not moved";

  // The matches are used up: a second conversion finds no subcommand and says so, instead of
  // giving a record of emptied values.
  EXPECT_FALSE(root.subcommand_name().has_value());
  expect_error(Commands::from_matches(root), ErrorKind::MissingSubcommand,
               "a subcommand is required but one was not provided");

  Matches live_level = with_subcommand("start", matches_of(start_slots()));
  ASSERT_TRUE(LiveCommands::from_matches(live_level).has_value());
  EXPECT_FALSE(live_level.subcommand_name().has_value());
}

// Reading an id under another kind than the matches declare is a fault of
// the program, not of the command line: it stops with the id named.
TEST(CommandsConversionDeathTest, KindMismatchStopsNamingTheId) {
  std::vector<Slot> slots = poll_slots();
  for (Slot& slot : slots) {
    // Assigning a string changes the alternative, so matches_of declares "timeout" as text while
    // the conversion reads it as a 64-bit number.
    if (slot.id == "timeout") slot.value = std::string("500");
  }
  // The statement runs in a child process, which must die with the quoted id ahead of the phrase
  // in its error output.
  EXPECT_DEATH(
      {
        Matches matches = with_subcommand("poll", matches_of(slots));
        static_cast<void>(Cli::from_matches(matches));
      },
      "'timeout'.*definition and access disagree");
}

// A conversion error that reaches the parse entry is shown against the root
// command, like the parser's own errors.
TEST(ConversionErrorRendering, RootUsageAndHelpHintSurroundTheMessage) {
  const std::vector<std::pair<ErrorKind, std::string>> errors = {
      {ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"},
      {ErrorKind::UnknownSubcommand, "the subcommand 'foobar' wasn't recognized"},
      {ErrorKind::MissingRequiredArgument, missing("pulse_psyche")},
  };
  for (const auto& [kind, message] : errors) {
    SCOPED_TRACE(message);
    cli::Error error(kind, message);
    // Until this call text() equals the bare message, as expect_error checks. Afterwards it holds
    // the rendered form, with the root's usage even for pulse_psyche, which belongs to a live
    // subcommand.
    error.at(build_root_command(), "vorn");
    EXPECT_EQ(error.text(), "error: " + message +
                                "\n"
                                "\n"
                                "Usage: vorn <COMMAND>\n"
                                "\n"
                                "For more information, try '--help'.\n");
    // Rendering changes the text alone; kind and message stay as constructed.
    EXPECT_EQ(error.kind(), kind);
    EXPECT_EQ(error.message(), message);
  }
}

}  // namespace
}  // namespace vorn
