// One rule for everything the engine shows of its input: the words quoted in
// messages and tips, and the program name in usage and help lines.

#include "cli/base/text/escape.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/utf8.hpp"
#include "cli/describe/help/program_name.hpp"
#include "cli/parse/read/parse.hpp"
#include "toy_grammar.hpp"

#include "../support/terminal_safe.hpp"

namespace {

using namespace std::string_view_literals;

TEST(AppendEscaped, BackslashesOnlyTheCharactersAskedFor) {
  std::string out;
  EXPECT_EQ(cli::append_escaped(out, "say \"hi\" \\ o'k", {.backslashed = "\"\\"}), 14U);
  EXPECT_EQ(out, "say \\\"hi\\\" \\\\ o'k");
  EXPECT_EQ(cli::escaped("say \"hi\" \\ o'k"), "say \"hi\" \\ o'k");
}

// The room counts bytes of what is shown, escapes included; a character is
// shown whole or not at all.
TEST(AppendEscaped, StopsBeforeTheFirstCharacterThatDoesNotFit) {
  struct Case {
    std::string_view text;
    std::size_t room;
    std::string_view shown;
    std::size_t taken;  // bytes of `text`
  };
  const Case cases[] = {
      {"abc"sv, 3, "abc"sv, 3},
      {"abcd"sv, 3, "abc"sv, 3},
      {"a\xC3\xA9"sv, 2, "a"sv, 1},  // é takes two bytes
      {"a\xC3\xA9"sv, 3, "a\xC3\xA9"sv, 3},
      {"a\x1B"sv, 6, "a"sv, 1},  // ESC shows as the six bytes \u{1b}
      {"a\x1B"sv, 7, "a\\u{1b}"sv, 2},
      {"\x80\x80"sv, 7, "\\x80"sv, 1},
      {"\xE2\x86"sv, 7, ""sv, 0},  // one ill-formed run of two bytes: \xE2\x86 together
      {"\xE2\x86"sv, 8, "\\xE2\\x86"sv, 2},
      {"a\n"sv, 2, "a"sv, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(cli::quoted(c.text));
    std::string out = "[";
    EXPECT_EQ(cli::append_escaped(out, c.text, {.backslashed = {}, .room = c.room}), c.taken);
    EXPECT_EQ(out, "[" + std::string(c.shown));
  }
}

// Words longer than a message shows are cut after 200 bytes of what the quote
// holds, between characters, and the quote is never left empty.
TEST(Quoted, LongWordsAreCutToWholeCharactersAndNeverToNothing) {
  const std::string continuation(300, '\x80');
  std::string fifty_escapes;
  for (int i = 0; i < 50; ++i) fifty_escapes += "\\x80";
  const std::string escapes(300, '\x1B');
  std::string thirty_three_escapes;
  for (int i = 0; i < 33; ++i) thirty_three_escapes += "\\u{1b}";

  struct Case {
    std::string word;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {std::string(200, 'x'), "'" + std::string(200, 'x') + "'"},  // exactly fits: no "..."
      {std::string(201, 'x'), "'" + std::string(200, 'x') + "...'"},
      {"a" + continuation, "'a" + fifty_escapes.substr(0, std::size_t{49} * 4) + "...'"},
      {continuation, "'" + fifty_escapes + "...'"},
      {escapes, "'" + thirty_three_escapes + "...'"},  // 33 x 6 = 198 bytes
      {std::string(199, 'x') + "\xC3\xA9", "'" + std::string(199, 'x') + "...'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::quoted(c.word), c.expected) << c.word.size() << " bytes";
  }
}

using test_support::terminal_safe;

// A word with an escape sequence, a right-to-left override, a line separator,
// a zero width space and a byte that is not UTF-8, and how messages show it.
constexpr std::string_view hostile = "x\x1B[2J\xE2\x80\xAE\xE2\x80\xA8\xE2\x80\x8B\xFF";
constexpr std::string_view shown = "x\\u{1b}[2J\\u{202e}\\u{2028}\\u{200b}\\xFF";

// Every place of an error or help text that shows what was typed.
TEST(Escaping, EveryMessageSlotShowsTheWordEscaped) {
  const std::string word(hostile);
  struct Case {
    std::string slot;
    std::vector<std::string> args;
    std::string expected;  // a part of the text
  };
  const std::vector<Case> cases = {
      {"unknown subcommand", toy::argv({word}), "'" + std::string(shown) + "'"},
      {"unknown subcommand after help", toy::argv({"help", word}), "'" + std::string(shown) + "'"},
      {"unexpected positional", toy::argv({"poll", "id", "mode", word}), "'" + std::string(shown) + "'"},
      {"unknown long option", toy::argv({"poll", "id", "--" + word}), "'--" + std::string(shown) + "'"},
      {"unknown long option with a value", toy::argv({"poll", "id", "--" + word + "=v"}), "'--" + std::string(shown)},
      {"unknown short option", toy::argv({"poll", "id", "-o" + word}), "'-x'"},
      {"invalid number", toy::argv({"poll", "id", "--timeout", word}), "'" + std::string(shown) + "'"},
      {"text that is not UTF-8", toy::argv({"poll", word}), "'" + std::string(shown) + "'"},
      {"flag given a value", toy::argv({"poll", "id", "--once=" + word}), "'" + std::string(shown) + "'"},
      // A text positional takes only UTF-8: the tip is offered for the word without its last byte.
      {"option that could be a value (tip)", toy::argv({"poll", "--" + word.substr(0, word.size() - 1)}),
       "'-- --" + std::string(shown.substr(0, shown.size() - 4)) + "'"},
      {"program name in the usage line", {word, "nope"}, "Usage: " + std::string(shown)},
      {"program name in help", {word, "poll", "--help"}, "Usage: " + std::string(shown) + " poll"},
      {"program name as a path", {"/bin/" + word, "--help"}, "Usage: " + std::string(shown)},
      {"program name in a missing subcommand", {word, "live", "--dry-run"}, "Usage: " + std::string(shown) + " live"},
  };
  const cli::Command root = toy::grammar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    cli::Result<cli::Matches, cli::Error> result = cli::parse(root, c.args);
    ASSERT_FALSE(result.has_value());
    const std::string& text = result.error().text();
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    EXPECT_TRUE(terminal_safe(text)) << cli::quoted(text);
  }
}

TEST(Escaping, AnEmptyProgramNameFallsBackToTheRootsName) {
  const cli::Command root = toy::grammar();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, std::vector<std::string>{"", "nope"});
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().text().find("Usage: toy "), std::string::npos) << result.error().text();
  EXPECT_EQ(cli::shown_program_name(std::vector<std::string>{"/usr/bin/"}, "toy"), "toy");
}

}  // namespace
