// Every short command line over a small vocabulary, parsed against a small
// grammar, must keep the parser's invariants.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/parse/read/parse.hpp"
#include "toy_grammar.hpp"

namespace {

using cli::Arg;
using cli::ErrorKind;

// Shared by the grammar and comes_from. It must not be a vocabulary word or the tail of one, or a
// default could not be told from a typed value. The tests parse every line of up to three words, 1
// + 15 + 225 + 3375 = 3616 in all, and check each outcome on its own, then against a second parse
// of the same line.
constexpr std::string_view rest_default = "dflt";

// ex [-a|--a TEXT] <COMMAND>      version 1.0
//   sub [-a|--a] [P=dflt] [REST]...
//   nest <leaf <Q>>               subcommand required, help when empty
cli::Command small_grammar() {
  cli::Command root("ex");
  root.with_version("1.0");
  // The id "a" is a text option here and a flag in sub, so "-ax" carries the value "x" at the root
  // but not after "sub".
  root.add_arg(Arg::option("a", "A").with_short('a'));
  cli::Command& sub = root.add_subcommand("sub");
  sub.add_arg(Arg::flag("a").with_short('a'));
  sub.add_arg(Arg::positional("p", "P").with_default(rest_default));
  sub.add_arg(Arg::positional("rest", "REST").with_trailing());
  cli::Command& nest = root.add_subcommand("nest");
  nest.with_subcommand_required().with_arg_required_else_help();
  // "ex nest leaf x" needs all three words to fill Q, so a shorter limit would never reach a
  // successful parse at this depth.
  nest.add_subcommand("leaf").add_arg(Arg::positional("q", "Q").with_required());
  return root;
}

// The help and version checks in check_invariants look for "-h", "help" and "-V" alone; adding
// "--help" or "--version" here means extending them too.
constexpr std::array<std::string_view, 15> vocabulary = {"-",  "--", "--a", "--a=", "--a=x", "-a",   "-ax", "-h",
                                                         "-V", "x",  "sub", "nest", "leaf",  "help", "\xff"};

// Every text value of the matches, at every level.
void collect_texts(const cli::Command& command, cli::Matches& matches, std::vector<std::string>& texts) {
  for (const Arg& arg : command.args()) {
    if (arg.kind != cli::ValueKind::Text) continue;
    if (std::optional<std::vector<std::string>> values = matches.take_all(arg.id)) {
      texts.insert(texts.end(), values->begin(), values->end());
    }
  }
  if (std::optional<cli::SubcommandMatch> sub = matches.take_subcommand()) {
    const cli::Command* child = command.find_subcommand(sub->name);
    ASSERT_NE(child, nullptr) << "matches name an undeclared subcommand: " << sub->name;
    collect_texts(*child, sub->matches, texts);
  }
}

// A value the parser may have stored: a word itself, the part of a word after
// "--name=", "-n" or "-n=", or a default.
bool comes_from(std::string_view value, const std::vector<std::string>& args) {
  if (value == rest_default) return true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view word = args[i];
    if (word == value) return true;
    if (word.starts_with("--")) {
      std::size_t eq = word.find('=');
      if (eq != std::string_view::npos && word.substr(eq + 1) == value) return true;
    } else if (word.size() > 2 && word.front() == '-') {
      if (word.substr(2) == value || (word[2] == '=' && word.substr(3) == value)) return true;
    }
  }
  return false;
}

// Needs at least the program name in args, because the search starts one past begin().
bool contains(const std::vector<std::string>& args, std::string_view word) {
  return std::find(args.begin() + 1, args.end(), word) != args.end();
}

// The outcome of one parse, for comparing two of them.
std::string outcome(const cli::Command& root, cli::Result<cli::Matches, cli::Error> result) {
  if (!result.has_value()) return result.error().debug_text() + "\n" + result.error().text();
  return toy::describe(root, std::move(result).value());
}

void check_invariants(const cli::Command& root, const std::vector<std::string>& args) {
  SCOPED_TRACE(toy::shown(args));
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);

  if (!result.has_value()) {
    const cli::Error& error = result.error();
    const ErrorKind kind = error.kind();
    // Help shown because something is missing is not counted here, so it must go to stderr with a
    // nonzero status.
    const bool display = kind == ErrorKind::DisplayHelp || kind == ErrorKind::DisplayVersion;
    EXPECT_FALSE(error.message().empty()) << error.debug_text();
    EXPECT_FALSE(error.text().empty()) << error.debug_text();
    EXPECT_EQ(error.exit_status() == 0, display) << error.debug_text();
    EXPECT_EQ(error.use_stderr(), !display) << error.debug_text();
    EXPECT_EQ(error.debug_text().find('\n'), std::string::npos);
    if (kind == ErrorKind::DisplayHelp) {
      EXPECT_TRUE(contains(args, "-h") || contains(args, "help")) << "help without asking";
    }
    if (kind == ErrorKind::DisplayVersion) {
      EXPECT_TRUE(contains(args, "-V")) << "version without asking";
    }
    if (kind == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand) {
      // Allows that kind of help without demanding it: either nothing follows the program name, or
      // the line stops at "nest", which asks for help when empty.
      EXPECT_TRUE(args.size() == 1 || args.back() == "nest") << "help on a command line that is not empty";
    }
  } else {
    // collect_texts empties what it walks, and result is still needed for the comparison at the
    // end.
    cli::Matches copy(*result, {});
    std::vector<std::string> texts;
    collect_texts(root, copy, texts);
    for (const std::string& text : texts) {
      EXPECT_TRUE(cli::is_valid_utf8(text)) << cli::quoted(text);
      EXPECT_TRUE(comes_from(text, args)) << "a value from nowhere: " << cli::quoted(text);
    }
  }

  // The same vector parses to the same outcome again.
  EXPECT_EQ(outcome(root, std::move(result)), outcome(root, cli::parse(root, args)));
}

TEST(Exhaustive, EveryCommandLineOfUpToThreeWords) {
  const cli::Command root = small_grammar();
  std::vector<std::string> args{"ex"};
  check_invariants(root, args);
  for (std::string_view first : vocabulary) {
    args.assign({"ex", std::string(first)});
    check_invariants(root, args);
    for (std::string_view second : vocabulary) {
      args.assign({"ex", std::string(first), std::string(second)});
      check_invariants(root, args);
      for (std::string_view third : vocabulary) {
        args.assign({"ex", std::string(first), std::string(second), std::string(third)});
        check_invariants(root, args);
        // Checked after each three-word line, so it also stops on failures left by the shorter
        // lines before it.
        if (::testing::Test::HasFailure()) return;  // one broken line is enough to look at
      }
    }
  }
}

// The empty vector behaves like the program name alone.
TEST(Exhaustive, EmptyVectorIsTheProgramNameAlone) {
  const cli::Command root = small_grammar();
  cli::Result<cli::Matches, cli::Error> empty = cli::parse(root, std::vector<std::string>{});
  // The name must equal the root's own, "ex", since outcome also compares text that can show the
  // program name.
  cli::Result<cli::Matches, cli::Error> named = cli::parse(root, std::vector<std::string>{"ex"});
  EXPECT_EQ(outcome(root, std::move(empty)), outcome(root, std::move(named)));
}

}  // namespace
