// The parse entries for what main() has (argc and argv, or a span of C
// strings) read exactly as the vector of strings does, and every error a
// parse returns carries the program name its text shows.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render.hpp"
#include "cli/parse/read/parse.hpp"
#include "toy_grammar.hpp"

namespace {

std::string outcome_of(const cli::Command& root, cli::Result<cli::Matches, cli::Error> result) {
  if (result) return toy::describe(root, std::move(*result));
  return result.error().debug_text() + " " + result.error().text();
}

// Lines that match, fail and display, through all three entries.
TEST(ParseEntry, CStringsReadAsTheVectorOfStrings) {
  const std::vector<std::vector<const char*>> lines = {
      {"toy", "poll", "myid", "--timeout=9", "-m", "x y"},
      {"/usr/bin/toy", "-v", "live", "--dry-run", "start", "s1"},
      {"toy", "echo", "-n", "--", "-a", "b"},
      {"toy", "poll", "--nope"},
      {"toy", "poll", "--help"},
      {"toy"},
  };
  const cli::Command root = toy::grammar();
  for (const std::vector<const char*>& line : lines) {
    const std::vector<std::string> strings(line.begin(), line.end());
    SCOPED_TRACE(toy::shown(strings));
    const std::string expected = outcome_of(root, cli::parse(root, strings));
    EXPECT_EQ(outcome_of(root, cli::parse(root, static_cast<int>(line.size()), line.data())), expected);
    EXPECT_EQ(outcome_of(root, cli::parse(root, std::span<const char* const>(line))), expected);
  }
}

// A null entry is an empty word; no vector at all is the program alone,
// named by the root.
TEST(ParseEntry, NullEntriesAndAnEmptyVector) {
  const cli::Command root = toy::grammar();
  const std::array<const char*, 3> with_null = {"toy", "poll", nullptr};
  EXPECT_EQ(outcome_of(root, cli::parse(root, 3, with_null.data())),
            outcome_of(root, cli::parse(root, std::vector<std::string>{"toy", "poll", ""})));
  const auto expect_root_help = [&root](const cli::Result<cli::Matches, cli::Error>& result) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind(), cli::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
    EXPECT_EQ(result.error().text(), cli::render_help(root, "toy", 0, {}));
    EXPECT_EQ(result.error().program(), "toy");
  };
  expect_root_help(cli::parse(root, 0, nullptr));
  expect_root_help(cli::parse(root, -1, with_null.data()));
  expect_root_help(cli::parse(root, std::span<const char* const>()));
}

// Usage errors, displays and the version all carry the name the usage lines
// show: the last path component of argv[0], escaped, or the root's name.
TEST(ParseEntry, EveryErrorCarriesTheProgramName) {
  struct NameCase {
    std::vector<std::string> args;
    std::string program;
  };
  const std::vector<NameCase> cases = {
      {{"toy", "nope"}, "toy"},
      {{"/opt/bin/toy-dev", "poll", "--timeout", "x"}, "toy-dev"},
      {{"./t", "list", "--all", "--offline"}, "t"},
      {{"t\n1", "live", "start"}, "t\\n1"},
      {{"/usr/bin/", "poll"}, "toy"},
      {{"other", "--help"}, "other"},
      {{"other", "help", "live"}, "other"},
      {{"other", "--version"}, "other"},
      {{"other"}, "other"},
      {{}, "toy"},
  };
  const cli::Command root = toy::grammar();
  for (const NameCase& c : cases) {
    SCOPED_TRACE(toy::shown(c.args));
    cli::Result<cli::Matches, cli::Error> result = cli::parse(root, c.args);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().program(), c.program);
  }
  EXPECT_EQ(cli::errors::out_of_memory().program(), "") << "an error made outside a parse carries no name";
}

// An error found after the parse is placed as the parse's own are: at the
// root, with its usage, under the shown program name.
TEST(ParseEntry, PlaceAtRootShowsTheRootsUsage) {
  const cli::Command root = toy::grammar();
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, std::vector<std::string>{"bin/toy", "nope"});
  ASSERT_FALSE(parsed.has_value());

  cli::Error error = cli::errors::missing_subcommand();
  cli::place_at_root(error, root, std::vector<std::string>{"bin/toy", "--"});
  EXPECT_EQ(error.program(), "toy");
  EXPECT_EQ(error.text(),
            "error: a subcommand is required but one was not provided\n\nUsage: toy [OPTIONS] <COMMAND>\n\n"
            "For more information, try '--help'.\n");
  ASSERT_TRUE(error.usage().has_value());
  EXPECT_EQ(error.usage()->words, parsed.error().usage()->words);
}

}  // namespace
