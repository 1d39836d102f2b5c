// Deprecated arguments, values and aliases: accepted as before, one warning
// each per run, marked in help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace {

// Parses short command lines against a small command tree and compares the warnings left behind
// with the expected ones. The tables declare a deprecated argument, value and alias, and tool()
// attaches them to a fresh command for each parse. Pending warnings outlive the parse that raised
// them, so warnings_of() empties them first, parses, then takes what that one parse added.
constexpr cli::Choice methods[] = {{"GET", ""}, {"DELETE", ""}, {"REMOVE", ""}};
// [deprecations]
constexpr cli::Deprecation root_deprecations[] = {
    cli::Deprecation::argument("retry", "use --retries"),
    cli::Deprecation::value_of("method", "DELETE", "use REMOVE"),
};
constexpr cli::HelpTexts root_texts{.deprecations = root_deprecations};
constexpr std::string_view get_aliases[] = {"download", "fetch"};
constexpr cli::Deprecation get_deprecations[] = {cli::Deprecation::alias("download", "use 'get'")};
constexpr cli::HelpTexts get_texts{.deprecations = get_deprecations};
// [deprecations]

cli::Command tool() {
  cli::Command root("tool");
  // LastWins lets a line give `--retry` twice, which the case with `--retry=1 --retry 2` needs to
  // show that two uses give one warning.
  root.add_arg(cli::Arg::option("retry", "N")
                   .with_kind(cli::ValueKind::U32)
                   .with_repeat(cli::Repeat::LastWins)
                   .with_help("Attempts"));
  root.add_arg(cli::Arg::option("retries", "N").with_kind(cli::ValueKind::U32));
  // The default is itself the deprecated value, so an empty command line tests that a default
  // raises no warning.
  root.add_arg(cli::Arg::option("method", "METHOD").with_choices(methods).with_default("DELETE"));
  root.with_help_texts(root_texts);
  cli::Command& get = root.add_subcommand("get");
  get.borrow_aliases(get_aliases).with_help_texts(get_texts);
  return root;
}

std::vector<std::string> warnings_of(std::vector<std::string> args) {
  args.insert(args.begin(), "tool");
  // Drops whatever an earlier parse left, or it would be counted as a warning of this one.
  static_cast<void>(cli::take_warnings());
  const cli::Result<cli::Matches, cli::Error> matches = cli::parse(tool(), args);
  // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
  // return one.
  EXPECT_TRUE(matches.has_value()) << (matches ? "" : matches.error().message());
  return cli::take_warnings();
}

TEST(Deprecation, EachUseWarnsOncePerRun) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> warnings;
  };
  const std::string retry = "the argument '--retry <N>' is deprecated: use --retries";
  const std::string remove = "the value 'DELETE' of '--method <METHOD>' is deprecated: use REMOVE";
  const std::string download = "the subcommand name 'download' is deprecated: use 'get'";
  const Case cases[] = {
      {{}, {}},  // DELETE as the default: not the user's choice
      {{"--retries", "2", "get"}, {}},
      {{"--retry", "2"}, {retry}},
      {{"--method", "DELETE", "--retry=1", "--retry", "2"}, {retry, remove}},  // in the order declared
      {{"--method", "REMOVE", "download"}, {download}},
      {{"fetch"}, {}},  // an alias not marked
      {{"get"}, {}},
  };
  // The fourth case types `--method` before `--retry`, yet expects the retry warning first,
  // because root_deprecations lists it first.
  for (const Case& c : cases) {
    EXPECT_EQ(warnings_of(c.args), c.warnings) << testing::PrintToString(c.args);
  }
}

TEST(Deprecation, StillReadAsBefore) {
  const std::vector<std::string> args = {"tool", "--retry", "4", "download"};
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(tool(), args);
  ASSERT_TRUE(matches.has_value());
  EXPECT_EQ(matches->take_one<std::uint32_t>("retry"), 4U);
  EXPECT_EQ(matches->subcommand_name(), "get");
  static_cast<void>(cli::take_warnings());
}

TEST(Deprecation, TakingLeavesNone) {
  EXPECT_EQ(warnings_of({"--retry", "1"}).size(), 1U);
  // warnings_of() has already taken the one warning, so a second take finds nothing.
  EXPECT_TRUE(cli::take_warnings().empty());
}

TEST(Deprecation, HelpMarksTheArgumentAndTheValue) {
  const std::vector<std::string> args = {"tool", "--help"};
  const cli::Result<cli::Matches, cli::Error> matches = cli::parse(tool(), args);
  // Help comes back through the error side of the result, with the page as its message.
  ASSERT_FALSE(matches.has_value());
  const std::string page = matches.error().message();
  EXPECT_NE(page.find("--retry <N>        Attempts [deprecated: use --retries]"), std::string::npos) << page;
  EXPECT_NE(page.find("[deprecated value 'DELETE': use REMOVE]"), std::string::npos) << page;
  EXPECT_EQ(page.find("download"), std::string::npos) << page;  // aliases are never shown
}

}  // namespace
