// What vorn shows of its input is escaped by one rule: in records, in the
// words its messages quote and in the program name of its usage lines.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/describe/error/error.hpp"
#include "vorn/model/command_records.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

#include "../support/terminal_safe.hpp"

namespace {

using Args = std::vector<std::string>;

using test_support::terminal_safe;

// A word is shown the same inside a record's double quotes and inside a
// message's single quotes.
TEST(Escaping, ARecordAndAMessageShowAWordAlike) {
  const std::vector<std::string> words = {
      "\u202Eevil",                         // right-to-left override
      "line\u2028break",                    // line separator
      "para\xE2\x80\xA9",                   // paragraph separator
      "zero\xE2\x80\x8Bwidth\xE2\x80\x8D",  // zero width space and joiner
      "\uFEFFbom",                          // byte order mark
      "x\x1B[2J\x07",                       // escape sequence and bell
      "tab\there\r\n",
      std::string("nul\0byte", 8),        // a NUL inside the word, not its end
      "e\xCC\x81 \xC2\xA0 \xE3\x80\x80",  // combining acute, no-break and ideographic spaces
      "gr\xC3\xBC\xC3\x9F \xE6\x97\xA5",  // printable: as itself
  };
  for (const std::string& word : words) {
    SCOPED_TRACE(cli::escaped(word));
    const auto record = vorn::try_parse_cli(Args{"vorn", "poll", word});
    ASSERT_TRUE(record.has_value()) << record.error().debug_text();
    const std::string form = vorn::debug_text(*record->command);
    const auto error = vorn::try_parse_cli(Args{"vorn", word});
    ASSERT_FALSE(error.has_value());
    const std::string shown = cli::escaped(word);
    EXPECT_NE(form.find("id: \"" + shown + "\""), std::string::npos) << form;
    EXPECT_NE(error.error().text().find("'" + shown + "'"), std::string::npos) << error.error().text();
    EXPECT_TRUE(terminal_safe(error.error().text()));
  }
}

// Before, a word of a letter and 300 continuation bytes was quoted as '...'.
TEST(Escaping, ALongInvalidWordIsQuotedByItsFirstCharacters) {
  const std::string word = "a" + std::string(300, '\x80');
  const auto result = vorn::try_parse_cli(Args{"vorn", "poll", word});
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().text().find("'a\\x80\\x80"), std::string::npos) << result.error().text();
  EXPECT_EQ(result.error().text().find("'...'"), std::string::npos) << result.error().text();
}

// argv[0] is the caller's choice (`exec -a`): usage and help lines escape it.
TEST(Escaping, TheProgramNameIsEscapedInEveryUsageLine) {
  const std::string program = "x\x1B[2J\xE2\x80\xAE";
  const std::string shown = "x\\u{1b}[2J\\u{202e}";
  const std::vector<Args> lines = {
      {program, "--help"}, {program},
      {program, "foobar"}, {"/usr/bin/" + program, "poll"},
      {program, "live"},   {program, "help", "live", "start"},
  };
  for (const Args& args : lines) {
    SCOPED_TRACE(cli::escaped(args.back()));
    const auto result = vorn::try_parse_cli(args);
    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error().text().find("Usage: " + shown), std::string::npos) << result.error().text();
    EXPECT_TRUE(terminal_safe(result.error().text()));
  }
}

}  // namespace
