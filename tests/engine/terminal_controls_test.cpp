// Nothing the engine writes to a terminal carries a control character it was
// given: help texts with escape sequences, carriage returns, bells or DEL
// show U+FFFD in their place (a tab a space), lines kept, plain and
// styled; a word typed by the user is quoted escaped; and a tool's own reason
// for refusing a word, which may quote the word as typed, has its controls
// replaced as help does.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace {

using cli::Arg;

// A parse function whose reason quotes the word as it was typed.
cli::Result<std::string, std::string> echoing_word(std::string_view word) {
  if (word == "ok") return std::string(word);
  return cli::Unexpected("'" + std::string(word) + "' is not ok");
}

cli::Command grammar() {
  cli::Command root("tool");
  root.with_about("Paints\x1b]0;owned\x07 things");
  root.add_arg(Arg::flag("red").with_help("Turn \x1b[31mred\x1b[0m\rnow"));
  root.add_arg(Arg::option("name", "NAME")
                   .with_help("One\ttwo\x7f three \x1b"
                              "c\nsecond line"));
  root.add_arg(Arg::option("level", "LEVEL").with_parser<&echoing_word>());
  return root;
}

std::string output_of(const std::vector<std::string>& words, bool styled) {
  cli::RenderOptions render;
  render.styled = styled;
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(grammar(), words, cli::ParseOptions(render));
  return parsed ? "parsed" : parsed.error().text();
}

// The text with the styles a terminal is sent taken out: ESC [ ... m.
std::string without_styles(std::string text) {
  for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at)) {
    const std::size_t end = text.find('m', at);
    text.erase(at, end - at + 1);
  }
  return text;
}

TEST(TerminalControls, HelpShowsNoControlItWasGiven) {
  for (const bool styled : {false, true}) {
    const std::string help = without_styles(output_of({"tool", "--help"}, styled));
    EXPECT_NE(help.find("Paints\xEF\xBF\xBD]0;owned\xEF\xBF\xBD things\n"), std::string::npos) << help;
    EXPECT_NE(help.find("Turn \xEF\xBF\xBD[31mred\xEF\xBF\xBD[0m\xEF\xBF\xBDnow\n"), std::string::npos) << help;
    EXPECT_NE(help.find("One two\xEF\xBF\xBD three \xEF\xBF\xBD"
                        "c\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("second line"), std::string::npos) << help;
    std::string controls;
    for (const char c : help) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && byte != '\n') || byte == 0x7F) controls += std::to_string(byte) + " ";
    }
    EXPECT_EQ(controls, "") << help;
  }
}

TEST(TerminalControls, ErrorsShowNoControlOfTheWords) {
  struct Case {
    std::vector<std::string> words;
    std::string message;  // the first line of the error
  };
  const std::vector<Case> cases = {
      {{"tool", "--\x1b[2J"}, "error: unexpected argument '--\\u{1b}[2J' found"},
      {{"tool", "--name"}, "error: a value is required for '--name <NAME>' but none was supplied"},
      {{"tool", "--level", "\x1b[31mx\r"},
       "error: invalid value '\\u{1b}[31mx\\r' for '--level <LEVEL>': '\xEF\xBF\xBD[31mx\xEF\xBF\xBD' is not ok"},
  };
  for (const Case& c : cases) {
    const std::string text = output_of(c.words, false);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
    EXPECT_EQ(text.find_first_of("\x1b\r\x07\x7f"), std::string::npos) << text;
  }
}

}  // namespace
