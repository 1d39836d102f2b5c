// Every tip must lead somewhere: the command line it suggests parses, or at
// least gets past the fault the tip was about. And where no suggestion would
// be accepted, no tip is given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {
namespace {

using Args = std::vector<std::string>;

std::string shown(const Args& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "" : " ") + arg;
  return line;
}

struct TipCase {
  Args args;
  std::string tip;
  Args suggested;  // the command line the tip describes
};

TEST(Tips, TheSuggestedCommandLineGetsFurther) {
  const std::vector<TipCase> cases = {
      {{"vorn", "send", "x", "--reply-to", "-me"},
       "to pass '-me' as its value, use '--reply-to=-me'",
       {"vorn", "send", "x", "--reply-to=-me"}},
      {{"vorn", "live", "signoff", "x", "-m", "-done"},
       "to pass '-done' as its value, use '-m=-done'",
       {"vorn", "live", "signoff", "x", "-m=-done"}},
      {{"vorn", "setup", "-x"}, "to pass '-x' as a value, use '-- -x'", {"vorn", "setup", "--", "-x"}},
      {{"vorn", "poll", "x", "--nosuch"},
       "to pass '--nosuch' as a value, use '-- --nosuch'",
       {"vorn", "poll", "x", "--", "--nosuch"}},
      {{"vorn", "poll", "x", "-t", "5"},
       "a similar argument exists: '--timeout'",
       {"vorn", "poll", "x", "--timeout", "5"}},
      {{"vorn", "poll", "x", "--tmeout", "5"},
       "a similar argument exists: '--timeout'",
       {"vorn", "poll", "x", "--timeout", "5"}},
      {{"vorn", "setpu", "x"}, "a similar subcommand exists: 'setup'", {"vorn", "setup", "x"}},
      {{"vorn", "live", "strat", "x"}, "a similar subcommand exists: 'start'", {"vorn", "live", "start", "x"}},
      {{"vorn", "live", "--version"}, "to print the version, use 'vorn --version'", {"vorn", "--version"}},
      {{"vorn", "poll", "x", "-V"}, "to print the version, use 'vorn --version'", {"vorn", "--version"}},
  };
  for (const TipCase& c : cases) {
    SCOPED_TRACE(shown(c.args));
    const cli::Result<Cli, cli::Error> first = try_parse_cli(c.args);
    ASSERT_FALSE(first.has_value());
    ASSERT_TRUE(first.error().tip().has_value()) << first.error().debug_text();
    EXPECT_EQ(*first.error().tip(), c.tip);
    const cli::Result<Cli, cli::Error> second = try_parse_cli(c.suggested);
    const bool further = second.has_value() || second.error().kind() == cli::ErrorKind::DisplayVersion;
    EXPECT_TRUE(further) << shown(c.suggested) << ": " << second.error().debug_text();
  }
}

// No tip where following it would only fail again.
TEST(Tips, NoneWhereTheSuggestionWouldBeRefused) {
  const std::vector<Args> lines = {
      {"vorn", "poll", "x", "--timeout", "-1"},   // not a number either way
      {"vorn", "poll", "--timeout", "--help"},    // `--timeout=--help` is not a number
      {"vorn", "live", "pulse-wait", "-5"},       // `-- -5` is not a number of seconds
      {"vorn", "live", "start", "x", "-p", "5"},  // -p could be --period or --pulse-psyche
      {"vorn", "whoami", "-x"},                   // nothing takes a value there
  };
  for (const Args& args : lines) {
    SCOPED_TRACE(shown(args));
    const cli::Result<Cli, cli::Error> result = try_parse_cli(args);
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().tip().has_value()) << *result.error().tip();
  }
}

}  // namespace
}  // namespace vorn
