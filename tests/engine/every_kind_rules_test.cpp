// Rules that hold whatever an argument's kind: the `-- WORD` tip wherever the
// waiting positional would take the word after `--` (and nowhere it would
// not), and an empty environment variable behind a fallback read as unset.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace {

using cli::Arg;
using cli::ValueKind;

// Two checks that treat every argument kind alike. The first builds one subcommand per kind, ends
// a command line with a dash-led word and compares the whole tip of the resulting error. The
// second attaches an environment variable to one argument of each kind and looks at the source the
// parser reports for it, not at the value. The two custom parsers differ in what they accept:
// any_word takes "-1", while hex_word refuses it because of the dash.
cli::Result<std::string, std::string> any_word(std::string_view word) { return std::string(word); }
cli::Result<std::string, std::string> hex_word(std::string_view word) {
  if (word.empty() || word.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return cli::Unexpected(std::string("expected hex digits"));
  }
  return std::string(word);
}

// "-1" looks like an option yet is a declared choice, so this one kind covers both answers: a tip
// for "-1" and none for "--x".
constexpr cli::Choice signs[] = {{"-1", "minus one"}, {"x", "a letter"}};

// One subcommand per kind, each with one required positional named after it.
cli::Command grammar() {
  cli::Command root("t");
  const auto sub = [&](std::string_view name, Arg arg) { root.add_subcommand(name).add_arg(arg.with_required()); };
  sub("text", Arg::positional("v", "V"));
  sub("path", Arg::positional("v", "V").with_kind(ValueKind::Path));
  sub("u64", Arg::positional("v", "V").with_kind(ValueKind::U64));
  sub("custom", Arg::positional("v", "V").with_parser<&any_word>());
  sub("hex", Arg::positional("v", "V").with_parser<&hex_word>());
  sub("choice", Arg::positional("v", "V").with_choices(signs));
  sub("trailing", Arg::positional("v", "V").with_trailing());
  // Tested with "a" before "-1", so that the list already holds an item and must still count as
  // waiting.
  sub("list", Arg::positional("v", "V").with_list().with_parser<&any_word>());
  return root;
}

// Takes args by value because the program name goes in front. A parse that succeeds yields
// nullopt, which would match a case expecting no tip; the EXPECT_FALSE is what makes it fail.
std::optional<std::string> tip_of(const cli::Command& root, std::vector<std::string> args) {
  args.insert(args.begin(), "t");
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, args);
  EXPECT_FALSE(parsed.has_value());
  return parsed ? std::nullopt : parsed.error().tip();
}

TEST(EveryKind, TheDashDashTipWhereverThePositionalWouldTakeTheWord) {
  const cli::Command root = grammar();
  struct Case {
    std::vector<std::string> args;
    bool tip;  // the positional takes the word after `--`
  };
  const Case cases[] = {
      {{"text", "-1"}, true},   {{"path", "-1"}, true},     {{"custom", "-1"}, true},    {{"custom", "--x"}, true},
      {{"choice", "-1"}, true}, {{"trailing", "-1"}, true}, {{"list", "a", "-1"}, true}, {{"u64", "-1"}, false},
      {{"hex", "-1"}, false},   {{"choice", "--x"}, false},
  };
  for (const Case& c : cases) {
    const std::string word = c.args.back();
    const std::optional<std::string> tip = tip_of(root, c.args);
    EXPECT_EQ(tip, c.tip ? std::optional<std::string>("to pass '" + word + "' as a value, use '-- " + word + "'")
                         : std::nullopt)
        << c.args.front() << " " << word;
  }
}

// Three answers: a value, present but empty, and absent. "7" is chosen because text, path and
// every number kind listed below can read it.
std::optional<std::string> variable(std::string_view name) {
  if (name == "SET") return std::string("7");
  if (name == "EMPTY") return std::string();
  return std::nullopt;
}

TEST(EveryKind, AnEmptyVariableIsUnset) {
  for (const ValueKind kind : {ValueKind::Text, ValueKind::Path, ValueKind::U64, ValueKind::U32, ValueKind::I32,
                               ValueKind::I64, ValueKind::F64, ValueKind::Flag}) {
    for (const std::string_view name : {"EMPTY", "UNSET"}) {
      cli::Command root("t");
      const Arg arg = kind == ValueKind::Flag ? Arg::flag("v") : Arg::option("v", "V").with_kind(kind);
      // with_env is applied to a copy, since arg is const.
      root.add_arg(Arg(arg).with_env(name));
      cli::ParseOptions options;
      options.environment = variable;
      const std::vector<std::string> args{"t"};
      cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, args, options);
      // An empty string is no number, so reading it for a numeric kind would show up here as a
      // parse error.
      ASSERT_TRUE(parsed.has_value()) << name << ": " << parsed.error().message();
      EXPECT_NE(parsed->source("v"), cli::ValueSource::EnvironmentVariable) << name;
    }
    // A set variable is read, so that the cases above show the fallback's absence, not a broken one.
    cli::Command root("t");
    root.add_arg((kind == ValueKind::Flag ? Arg::flag("v") : Arg::option("v", "V").with_kind(kind))
                     .with_env(kind == ValueKind::Flag ? "FLAG" : "SET"));
    cli::ParseOptions options;
    // The flag gets its own variable holding "1"; other names go on to variable().
    options.environment = [](std::string_view name) -> std::optional<std::string> {
      return name == "FLAG" ? std::optional<std::string>("1") : variable(name);
    };
    const std::vector<std::string> args{"t"};
    cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, args, options);
    ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
    EXPECT_EQ(parsed->source("v"), cli::ValueSource::EnvironmentVariable);
  }
}

}  // namespace
