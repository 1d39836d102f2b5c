/*
 * Runs toy command lines through the parser and takes the values out of cli::Matches, checking
 * what remains after each take. parsed() gives the root level, and sub_of() moves the chosen
 * subcommand's level out of it, so a parent gives up its subcommand once. Taking empties an entry
 * but leaves its declaration, which is why a second take gives nothing while an undeclared id
 * stops the program. Other tests fill a Matches by hand, where an entry has to be declared before
 * it gets a value.
 */
#include "cli/parse/values/matches.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory_resource>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/parse/read/parse.hpp"
#include "toy_grammar.hpp"

namespace {

using toy::argv;

// The ASSERT macros need a void function, so a failed parse is recorded with ADD_FAILURE and an
// empty Matches is returned in its place.
cli::Matches parsed(const cli::Command& root, const std::vector<std::string>& args) {
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (!result.has_value()) {
    ADD_FAILURE() << result.error().debug_text();
    return cli::Matches();
  }
  return std::move(result).value();
}

// The matches of the chosen subcommand.
cli::Matches sub_of(cli::Matches& matches) {
  // This removes the subcommand from the passed matches; a second call on the same object would
  // record a failure.
  std::optional<cli::SubcommandMatch> sub = matches.take_subcommand();
  if (!sub) {
    ADD_FAILURE() << "no subcommand";
    return cli::Matches();
  }
  return std::move(sub->matches);
}

TEST(Matches, TakeOneMovesTheValueOut) {
  const cli::Command root = toy::grammar();
  cli::Matches top = parsed(root, argv({"poll", "myid", "--timeout", "9", "--limit", "3", "-m", "hi", "--file", "f"}));
  cli::Matches poll = sub_of(top);

  // The first take gives the value and the second nullopt, with no failure, because the id is
  // still declared. holds() then reports false, just as for an option not given.
  EXPECT_EQ(poll.take_one<std::string>("id"), "myid");
  EXPECT_EQ(poll.take_one<std::string>("id"), std::nullopt);
  EXPECT_FALSE(poll.holds("id"));

  // The type asked for has to be the declared one: timeout is read as 64 bits and limit as 32, and
  // swapping them would stop the program.
  EXPECT_EQ(poll.take_one<std::uint64_t>("timeout"), 9U);
  EXPECT_EQ(poll.take_one<std::uint64_t>("timeout"), std::nullopt);
  EXPECT_EQ(poll.take_one<std::uint32_t>("limit"), 3U);
  EXPECT_EQ(poll.take_one<std::uint32_t>("limit"), std::nullopt);
  EXPECT_EQ(poll.take_one<std::filesystem::path>("file"), std::filesystem::path("f"));
  EXPECT_EQ(poll.take_one<std::filesystem::path>("file"), std::nullopt);
  // A repeatable option is read with take_all(), which gives a list even for a single value.
  EXPECT_EQ(poll.take_all("message"), std::vector<std::string>{"hi"});
  EXPECT_EQ(poll.take_all("message"), std::nullopt);

  // A default and a flag's false are taken like given values.
  EXPECT_EQ(poll.take_one<std::string>("mode"), "listen");
  EXPECT_EQ(poll.take_one<std::string>("mode"), std::nullopt);
  // A flag not given holds false, so nullopt from a flag means that it was already taken, not that
  // it was absent.
  EXPECT_EQ(poll.take_one<bool>("once"), false);
  EXPECT_EQ(poll.take_one<bool>("once"), std::nullopt);
  EXPECT_FALSE(poll.holds("once"));
}

TEST(Matches, HoldsTellsWhetherAnIdHasAnEntry) {
  const cli::Command root = toy::grammar();
  cli::Matches top = parsed(root, argv({"poll", "myid", "--live"}));
  EXPECT_TRUE(top.holds("verbose"));  // a flag not given holds false
  EXPECT_FALSE(top.holds("id"));      // another level's id
  cli::Matches poll = sub_of(top);
  EXPECT_TRUE(poll.holds("id"));
  EXPECT_TRUE(poll.holds("mode"));     // default
  EXPECT_TRUE(poll.holds("timeout"));  // default
  EXPECT_TRUE(poll.holds("once"));
  EXPECT_TRUE(poll.holds("live"));
  EXPECT_FALSE(poll.holds("limit"));
  EXPECT_FALSE(poll.holds("message"));
  EXPECT_FALSE(poll.holds("file"));
  // Asking holds() about an unknown id is harmless, unlike taking it, which ends the program.
  EXPECT_FALSE(poll.holds("undeclared"));
  EXPECT_EQ(poll.take_one<std::uint32_t>("limit"), std::nullopt);  // nothing to take, no failure
}

TEST(Matches, TakeAllKeepsCommandLineOrder) {
  const cli::Command root = toy::grammar();
  cli::Matches top = parsed(root, argv({"echo", "c", "a", "--", "b", "a"}));
  cli::Matches echo = sub_of(top);
  EXPECT_TRUE(echo.holds("words"));
  // The -- after the first word is kept as a word of its own, and the second a is not merged with
  // the first.
  EXPECT_EQ(echo.take_all("words"), (std::vector<std::string>{"c", "a", "--", "b", "a"}));
  EXPECT_FALSE(echo.holds("words"));
  EXPECT_EQ(echo.take_all("words"), std::nullopt);

  cli::Matches none = parsed(root, argv({"echo"}));
  cli::Matches empty_echo = sub_of(none);
  EXPECT_FALSE(empty_echo.holds("words"));
  // No words at all give nullopt, not an empty list, so a caller has to handle the missing case
  // before looping.
  EXPECT_EQ(empty_echo.take_all("words"), std::nullopt);
}

TEST(Matches, SubcommandNameStaysUntilTaken) {
  const cli::Command root = toy::grammar();
  cli::Matches top = parsed(root, argv({"live", "start", "s1"}));
  EXPECT_EQ(top.subcommand_name(), "live");
  EXPECT_EQ(top.subcommand_name(), "live");
  EXPECT_EQ(top.take_one<bool>("verbose"), false);
  EXPECT_EQ(top.subcommand_name(), "live");  // taking values leaves the subcommand

  std::optional<cli::SubcommandMatch> live = top.take_subcommand();
  // Stops the test here if there is no subcommand, since the lines below dereference the optional.
  ASSERT_TRUE(live.has_value());
  EXPECT_EQ(live->name, "live");
  // Taking the subcommand clears its name too, so code that needs the name afterwards has to read
  // it from the taken match.
  EXPECT_EQ(top.subcommand_name(), std::nullopt);
  EXPECT_FALSE(top.take_subcommand().has_value());

  // The nested level moved along whole: start is still inside live's matches and is taken from
  // there.
  EXPECT_EQ(live->matches.subcommand_name(), "start");
  std::optional<cli::SubcommandMatch> start = live->matches.take_subcommand();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "start");
  EXPECT_EQ(start->matches.take_one<std::string>("id"), "s1");
  EXPECT_EQ(start->matches.subcommand_name(), std::nullopt);
}

TEST(Matches, PrimaryNameAlsoWhenAnAliasWasTyped) {
  const cli::Command root = toy::grammar();
  // deliver is an alias of send. Code that picks an action by name therefore compares with the
  // primary name and needs no case for the alias.
  cli::Matches top = parsed(root, argv({"deliver", "bob"}));
  EXPECT_EQ(top.subcommand_name(), "send");
  std::optional<cli::SubcommandMatch> send = top.take_subcommand();
  ASSERT_TRUE(send.has_value());
  EXPECT_EQ(send->name, "send");
  EXPECT_EQ(send->matches.take_one<std::string>("target"), "bob");
}

TEST(Matches, NoSubcommandChosen) {
  const cli::Command root = toy::grammar();
  // The parse succeeds without a subcommand, so it is for the caller to deal with nullopt here.
  cli::Matches top = parsed(root, argv({"-v"}));
  EXPECT_EQ(top.subcommand_name(), std::nullopt);
  EXPECT_FALSE(top.take_subcommand().has_value());
  EXPECT_EQ(top.take_one<bool>("verbose"), true);
}

TEST(Matches, HandMadeEntries) {
  cli::Matches matches;
  matches.declare("words", cli::ValueKind::Text);
  matches.declare("count", cli::ValueKind::U32);
  matches.add_value("words", cli::Value(std::string("z")));
  matches.add_value("words", cli::Value(std::string("y")));
  // A declaration alone is not an entry with a value: count is held once the next line adds its 4.
  EXPECT_FALSE(matches.holds("count"));
  matches.add_value("count", cli::Value(std::uint32_t{4}));

  cli::Matches child;
  child.declare("id", cli::ValueKind::Text);
  // The child is moved in, so it is filled or declared before this call.
  matches.set_subcommand("run", std::move(child));

  EXPECT_EQ(matches.take_all("words"), (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(matches.take_one<std::uint32_t>("count"), 4U);
  EXPECT_EQ(matches.subcommand_name(), "run");
}

// A copy into another resource holds the same values and the same subcommand.
TEST(Matches, CopyIntoAnotherResource) {
  const cli::Command root = toy::grammar();
  cli::Matches original = parsed(root, argv({"-v", "live", "--dry-run", "start", "s1"}));
  // Declared before the arena and the copy, so it is destroyed after both and the copy never
  // refers to a dead buffer. Should 8192 bytes not be enough, the resource goes on with memory
  // from its upstream.
  std::array<std::byte, 8192> buffer{};
  std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());
  cli::Matches copy(original, &arena);
  const std::string expected = "toy{verbose=true} > live{dry_run=true} > start{id=\"s1\"}";
  // describe() consumes the matches it is given. The original is described second, which shows
  // that making and using up the copy took nothing from it.
  EXPECT_EQ(toy::describe(root, std::move(copy)), expected);
  EXPECT_EQ(toy::describe(root, std::move(original)), expected);
}

// Reading an id under another kind than declared, or an id that the level
// does not declare, is a programming error: it names the id and stops.
// The parser adds a value by its argument's position, the order the entries
// were declared in: each lands under its own id, with its source.
TEST(Matches, AddValueAtFillsTheEntryDeclaredAtThatPosition) {
  cli::Matches matches;
  matches.declare("name", cli::ValueKind::Text);
  matches.declare("count", cli::ValueKind::U64);
  matches.declare("quiet", cli::ValueKind::Flag);
  // Declaration order makes name 0, count 1 and quiet 2. The values arrive in another order to
  // show that the position decides, not the order of the calls, and a second value at 0 is
  // appended to name.
  matches.add_value_at(2, cli::Value(true), cli::ValueSource::Default);
  matches.add_value_at(0, cli::Value(std::string("a")), cli::ValueSource::CommandLine);
  matches.add_value_at(0, cli::Value(std::string("b")), cli::ValueSource::CommandLine);
  matches.add_value_at(1, cli::Value(std::uint64_t{7}), cli::ValueSource::EnvironmentVariable);
  EXPECT_EQ(matches.source("name"), cli::ValueSource::CommandLine);
  EXPECT_EQ(matches.source("count"), cli::ValueSource::EnvironmentVariable);
  EXPECT_EQ(matches.source("quiet"), cli::ValueSource::Default);
  EXPECT_EQ(matches.take_all("name"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(matches.take_one<std::uint64_t>("count"), 7U);
  EXPECT_EQ(matches.take_one<bool>("quiet"), true);
}

TEST(MatchesDeath, AddValueAtRefusesAnotherKindAndAnUndeclaredPosition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One entry is declared, at position 0, so position 1 is the first without a declaration. The
  // matches are built anew in each call, inside the process that is expected to die.
  const auto add = [](std::size_t position, cli::Value value) {
    cli::Matches matches;
    matches.declare("count", cli::ValueKind::U64);
    matches.add_value_at(position, std::move(value), cli::ValueSource::CommandLine);
  };
  EXPECT_DEATH(add(0, cli::Value(std::string("7"))),
               "'count'.*definition and access disagree: a value of another kind");
  // The pattern has no id in front, since a position without a declaration has no id to name.
  EXPECT_DEATH(add(1, cli::Value(std::uint64_t{7})),
               "definition and access disagree: a value for an entry never declared");
}

// Gives each death test the matches of one poll command line. In the threadsafe style the child
// process runs the test again from its start, SetUp() included. The abort happens in that child,
// so the parent's poll_ keeps its values and several checks can share it.
class MatchesDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cli::Matches top = parsed(root_, argv({"poll", "myid", "--timeout", "9", "-m", "hi"}));
    poll_ = sub_of(top);
  }
  const cli::Command root_ = toy::grammar();
  cli::Matches poll_;
};

TEST_F(MatchesDeathTest, KindMismatchAborts) {
  EXPECT_DEATH((void)poll_.take_one<std::uint64_t>("id"), "'id'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_one<std::string>("timeout"), "'timeout'.*definition and access disagree");
  // The value 9 would fit in 32 bits; the declared kind is compared, not the size of the value.
  EXPECT_DEATH((void)poll_.take_one<std::uint32_t>("timeout"), "'timeout'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_one<bool>("message"), "'message'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_one<std::filesystem::path>("message"), "'message'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_one<std::string>("once"), "'once'.*definition and access disagree");
  // Asking for a list of a single-valued option is a mismatch too.
  EXPECT_DEATH((void)poll_.take_all("timeout"), "'timeout'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_all("once"), "'once'.*definition and access disagree");
}

// A wrong type is thus found on a run where the option was not given, and does not wait for a user
// to give it.
TEST_F(MatchesDeathTest, KindMismatchAbortsAlsoWithoutValue) {
  // `limit` and `file` were not given: the definition still decides.
  EXPECT_DEATH((void)poll_.take_one<std::uint64_t>("limit"), "'limit'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_all("file"), "'file'.*definition and access disagree");
}

TEST_F(MatchesDeathTest, UndeclaredIdAborts) {
  EXPECT_DEATH((void)poll_.take_one<std::string>("nope"), "'nope'.*definition and access disagree");
  EXPECT_DEATH((void)poll_.take_all("nope"), "'nope'.*definition and access disagree");
  // Each level knows its own ids and does not look into its parent, so root options are read from
  // the root's matches.
  EXPECT_DEATH((void)poll_.take_one<bool>("verbose"), "'verbose'.*definition and access disagree");  // root's id
  EXPECT_DEATH((void)poll_.take_one<std::string>("ID"), "'ID'.*definition and access disagree");     // a value name
}

}  // namespace
