// The records layer on a toy tool of its own (toy_records.hpp): the grammar
// it declares, the conversion of parsed lines into its structs, the first
// missing field named by a conversion of hand-made matches, and the JSON
// record.

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/declare/command.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/record/conversion.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "record_mirror.hpp"
#include "toy_records.hpp"

namespace {

using toy_records::Add;
using toy_records::List;
using toy_records::Notes;
using toy_records::Remote;
using toy_records::RemoteCommands;
using toy_records::RemotePull;
using toy_records::RemotePush;

// The same tool with its subcommands in another order: a tree the mirror
// check must refuse for Notes.
struct Swapped {
  // Sharing the tool text of Notes keeps the root names equal, so the differences reported come
  // from the subcommands alone.
  static constexpr cli::record::RootText tool = Notes::tool;
  bool verbose = false;
  // Notes has Add before List; Remote stays third in both, so it adds no difference.
  std::variant<List, Add, Remote> command;
  // Ids are paired with members here, and the tuple's order is the declaration order that the
  // mirror check walks.
  static constexpr auto fields() {
    return std::tuple{cli::record::field<"verbose">(&Swapped::verbose),
                      cli::record::field<"command">(&Swapped::command)};
  }
};

// The argument ids are the field names, at compile time as well.
static_assert(cli::record::args_of<Add>[0].id == "priority" && cli::record::args_of<Add>[3].id == "text");
// The group field "command" is not counted as an argument, which leaves "verbose" as the only one.
static_assert(cli::record::args_of<Notes>.size() == 1 && cli::record::args_of<Notes>[0].id == "verbose");
// Remote holds nothing but its group, while Notes also has a flag. That makes Remote a group entry
// and Notes not, although both have a group.
static_assert(cli::record::GroupEntry<Remote> && !cli::record::GroupEntry<Notes> && cli::record::has_group_v<Notes>);
static_assert(cli::record::declaration_v<RemotePush>.name == "push" &&
              cli::record::declaration_v<Remote>.subcommand_required);

TEST(RecordGrammar, MirrorsTheRecords) {
  EXPECT_EQ(record_mirror::differences<Notes>(cli::record::build_command<Notes>()), record_mirror::Problems{});
  // The check sees a tree that is not the records' own.
  EXPECT_EQ(record_mirror::differences<Notes>(cli::record::build_command<Swapped>()),
            (record_mirror::Problems{"notes add: named list", "notes add: 3 arguments for 4 fields",
                                     "notes list: named add", "notes list: 4 arguments for 3 fields"}));
}

TEST(RecordGrammar, RootCommandFromTheToolInfo) {
  const cli::Command root = cli::record::build_command<Notes>();
  EXPECT_EQ(root.name(), "notes");
  EXPECT_EQ(root.version(), "0.3.1");
  // A group that is not optional requires a subcommand; an argument of the
  // root's own keeps an empty line from showing help.
  EXPECT_TRUE(root.is_subcommand_required());
  // The flag "verbose" is the argument meant here. Remote below has none, so the same setting is
  // true for it.
  EXPECT_FALSE(root.is_arg_required_else_help());
  const cli::Command* remote = root.find_subcommand("remote");
  ASSERT_NE(remote, nullptr);
  EXPECT_TRUE(remote->is_subcommand_required());  // a group entry has no argument of its own
  EXPECT_TRUE(remote->is_arg_required_else_help());
  // "up" is a second name for push: the line "notes remote up origin u" below parses into
  // RemotePush.
  ASSERT_NE(remote->find_subcommand("up"), nullptr);
  // Hidden only affects listings. The help expected for "notes remote" leaves pull out, yet "notes
  // remote pull o" still parses.
  EXPECT_TRUE(remote->find_subcommand("pull")->is_hidden());
}

// Help comes back through the error side of the result, so its text is read from there. The width
// is fixed at 80 to keep the wrapping independent of the terminal. A line that unexpectedly parses
// gives "parsed", which matches no expected help.
std::string help_of(const std::vector<std::string>& line) {
  const auto result = cli::record::parse_record<Notes>(line, cli::RenderOptions{.width = 80});
  return result ? std::string("parsed") : result.error().text();
}

TEST(RecordGrammar, HelpOfASubcommand) {
  EXPECT_EQ(help_of({"notes", "add", "--help"}), R"(Add a note

Usage: notes add [OPTIONS] [TEXT]...

Arguments:
  [TEXT]...                  The note's words

Options:
  -p, --priority <PRIORITY>  How urgent, 0 to 9
      --file <FILE>          Attach a file
      --tag <TAG>            [default: inbox]
  -h, --help                 Print help
)");
  // Version is offered at the root only; the help of add above has no -V line.
  EXPECT_EQ(help_of({"notes", "--help"}), R"(Keep notes

Usage: notes [OPTIONS] <COMMAND>

Commands:
  add     Add a note
  list    List notes
  remote  Share notes
  help    Print this message or the help of the given subcommand(s)

Options:
  -v, --verbose  Say more
  -h, --help     Print help
  -V, --version  Print version
)");
}

struct Success {
  std::vector<std::string> line;
  // Compared as a whole, so a member that a row does not name must equal its initial value, such
  // as verbose being false.
  Notes record;
};

TEST(RecordConversion, LinesThatParse) {
  // The rows with tag "inbox" or limit 10 do not give these on the line: they are the declared
  // defaults filled in by the parse. The row with "--limit 0" checks that a given zero is kept and
  // not taken for an absent value.
  const std::vector<Success> cases = {
      {{"notes", "add", "buy", "milk"},
       {.command = Add{.priority = {}, .file = {}, .tag = "inbox", .text = {"buy", "milk"}}}},
      {{"notes", "-v", "add", "-p", "3", "--file", "a b", "--tag=home", "x"},
       {.verbose = true, .command = Add{.priority = 3, .file = "a b", .tag = "home", .text = {"x"}}}},
      {{"notes", "add"}, {.command = Add{.priority = {}, .file = {}, .tag = "inbox", .text = {}}}},
      {{"notes", "list"}, {.command = List{.limit = 10}}},
      {{"notes", "list", "--limit", "0", "--done"}, {.command = List{.limit = 0, .done = true}}},
      {{"notes", "--verbose", "list", "--all"}, {.verbose = true, .command = List{.limit = 10, .all = true}}},
      {{"notes", "remote", "push", "origin"},
       {.command = Remote{RemoteCommands{RemotePush{.name = "origin", .url = {}}}}}},
      {{"notes", "remote", "up", "origin", "u"},
       {.command = Remote{RemoteCommands{RemotePush{.name = "origin", .url = "u"}}}}},
      {{"notes", "remote", "pull", "o"}, {.command = Remote{RemoteCommands{RemotePull{.name = "o"}}}}},
  };
  for (const Success& c : cases) {
    SCOPED_TRACE(c.line.back());
    const cli::Result<Notes, cli::Error> result = cli::record::parse_record<Notes>(c.line);
    // Stops the test on an error, because the next line reads the record and there would be none.
    ASSERT_TRUE(result) << result.error().text();
    // Comparing inside EXPECT_TRUE lets a mismatch print the record as JSON, which is readable
    // without a GoogleTest printer for Notes.
    EXPECT_TRUE(*result == c.record) << cli::record::record_json(*result);
  }
}

// The error's kind and message; a record parsed is no outcome these rows expect.
std::string failure_of(const std::vector<std::string>& line) {
  const cli::Result<Notes, cli::Error> result = cli::record::parse_record<Notes>(line);
  if (result) return "parsed: " + cli::record::record_json(*result);
  return test_support::error_outcome(result.error());
}

TEST(RecordConversion, LinesThatFail) {
  // The rows "notes remote" and "notes --" both lack a subcommand but end differently. Remote has
  // no argument of its own and answers with its help, while the root has a flag, does not show
  // help for this, and reports MissingSubcommand.
  test_support::expect_outcomes(
      {
          {{"notes", "add", "-p", "x"},
           "InvalidValue: "
           "invalid value 'x' for '--priority <PRIORITY>': expected a whole number in decimal digits"},
          {{"notes", "list", "--all", "--done"},
           "ArgumentConflict: "
           "the argument '--done' cannot be used with '--all'"},
          {{"notes", "remote", "push"},
           "MissingRequiredArgument: "
           "the following required argument was not provided: <NAME>"},
          {{"notes", "remote"},
           "DisplayHelpOnMissingArgumentOrSubcommand: "
           "Share notes\n\nUsage: notes remote <COMMAND>\n\nCommands:\n  push  Send notes\n  help  Print this message "
           "or "
           "the "
           "help of the given subcommand(s)\n\nOptions:\n  -h, --help  Print help\n"},
          {{"notes", "lst"},
           "UnknownSubcommand: "
           "the subcommand 'lst' wasn't recognized (tip: a similar subcommand exists: 'list')"},
          {{"notes", "--"},
           "MissingSubcommand: "
           "a subcommand is required but one was not provided"},
      },
      failure_of);
}

// One argument of a hand-made match set: its id, declared with the kind of its value.
struct Slot {
  std::string_view id;
  cli::Value value;
};

// Builds the matches of one command by hand, so that a value can be left out in ways a parsed line
// would not allow.
cli::Matches matches_of(const std::vector<Slot>& slots, const std::set<std::string_view>& without) {
  cli::Matches matches;
  for (const Slot& slot : slots) {
    // The cast takes the index of the value's alternative as its kind. It holds only while the
    // alternatives of cli::Value stand in the same order as the enumerators of ValueKind;
    // reordering either one breaks these tests.
    matches.declare(slot.id, static_cast<cli::ValueKind>(slot.value.index()));
    // An id in `without` is still declared and only lacks its value, so the conversion meets a
    // known argument without a value, not an unknown id.
    if (!without.contains(slot.id)) matches.add_value(slot.id, slot.value);
  }
  return matches;
}

// `sub` as the matches of subcommand `name`; `verbose` is the root's flag.
cli::Matches under(std::string_view name, cli::Matches sub, bool root = false) {
  cli::Matches parent;
  // A flag needs a value too, as the cases for "all" and "done" below show. The outermost level
  // therefore gets verbose, so that the error is about the field under test. Inner levels leave
  // `root` false, since Remote has no such flag.
  if (root) {
    parent.declare("verbose", cli::ValueKind::Flag);
    parent.add_value("verbose", false);
  }
  parent.set_subcommand(name, std::move(sub));
  return parent;
}

std::string missing(std::string_view id) {
  const std::string name(id);
  // Building the expected text with the catalogue ties the tests to the field named, not to the
  // wording. The span points at the local string, which lives until the message has been returned.
  return cli::errors::missing_required_arguments(std::span(&name, 1)).message();
}

// What the parser never hands over with this grammar still has a defined
// outcome: the first required field in declaration order without a value is
// the one named.
TEST(RecordConversion, FirstMissingFieldIsNamed) {
  // The explicit std::uint64_t picks the alternative of the value, and with it the kind that
  // matches_of declares for "limit".
  const std::vector<Slot> list = {{"limit", std::uint64_t{4}}, {"all", false}, {"done", true}};
  struct Case {
    std::set<std::string_view> without;
    std::string_view reported;
  };
  // With both "done" and "all" missing, "all" is named because it is declared first. The other two
  // rows drop a single field.
  for (const Case& c : std::vector<Case>{{{"limit"}, "limit"}, {{"done", "all"}, "all"}, {{"done"}, "done"}}) {
    SCOPED_TRACE(c.reported);
    cli::Matches matches = under("list", matches_of(list, c.without), true);
    const auto result = cli::record::from_matches<Notes>(matches);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), cli::ErrorKind::MissingRequiredArgument);
    EXPECT_EQ(result.error().message(), missing(c.reported));
  }
  // An optional field may be absent; the required one before it may not.
  cli::Matches push =
      under("remote",
            under("push", matches_of({{"name", std::string("o")}, {"url", std::string("u")}}, {"name", "url"})), true);
  // Both name and url lack a value two levels down, under remote and then push. Only name is
  // reported, since url is optional.
  const auto result = cli::record::from_matches<Notes>(push);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), missing("name"));
}

TEST(RecordConversion, SubcommandsOutsideTheGroup) {
  cli::Matches none;
  // The flag is present so that the missing subcommand is the only thing wrong with these matches.
  none.declare("verbose", cli::ValueKind::Flag);
  none.add_value("verbose", false);
  EXPECT_EQ(cli::record::from_matches<Notes>(none).error().kind(), cli::ErrorKind::MissingSubcommand);
  // "rm" is no record of the group. The matches under it are empty, but the error is about the
  // name, not about a missing argument.
  cli::Matches other = under("rm", cli::Matches{}, true);
  const auto result = cli::record::from_matches<Notes>(other);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), cli::ErrorKind::UnknownSubcommand);
}

TEST(RecordJson, OneDocumentPerRecord) {
  // An unset optional is written as null, and a group as an object keyed by the record's type
  // name, "Add" and not "add". The file "r\xff" is not valid UTF-8: its bad byte becomes U+FFFD,
  // and "file_hex" keeps the exact bytes, 72 for the r and then ff. The text "\xce\xb1" is valid,
  // so it passes unchanged and gets no hex field.
  const std::vector<std::pair<std::vector<std::string>, std::string_view>> cases = {
      {{"notes", "add", "a", "b"},
       R"({"verbose":false,"command":{"Add":{"priority":null,"file":null,"tag":"inbox","text":["a","b"]}}})"},
      {{"notes", "-v", "add", "-p", "9", "--file", "r\xff", "--tag", "t", "\xce\xb1"},
       "{\"verbose\":true,\"command\":{\"Add\":{\"priority\":9,\"file\":\"r\xEF\xBF\xBD\",\"file_hex\":\"72ff\","
       "\"tag\":\"t\",\"text\":[\"\xCE\xB1\"]}}}"},
      {{"notes", "list"}, R"({"verbose":false,"command":{"List":{"limit":10,"all":false,"done":false}}})"},
      {{"notes", "remote", "push", "o"},
       R"({"verbose":false,"command":{"Remote":{"command":{"Push":{"name":"o","url":null}}}}})"},
  };
  for (const auto& [line, json] : cases) {
    SCOPED_TRACE(line.back());
    const auto result = cli::record::parse_record<Notes>(line);
    ASSERT_TRUE(result) << result.error().text();
    // The comparison is on exact text, so the order of the keys counts. There is no newline at the
    // end, unlike in the output that the entry prints.
    EXPECT_EQ(cli::record::record_json(*result), json);
  }
}

}  // namespace
