// What lex() makes of one word: a table of words and the token each gives,
// with a long option's split and, for a short cluster, the value each
// position would take.

#include "cli/parse/read/lexer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "cli/base/text/escape.hpp"

namespace {

using cli::TokenKind;

// The quotes keep an empty value apart from no value: --a= gives value='' while --name gives
// value=none.
std::string value_text(const std::optional<std::string_view>& value) {
  return value ? cli::quoted(*value) : std::string("none");
}

// "long name='a' value='b'", "short m:'x' x:none", "plain", ...
std::string described(const cli::Token& token) {
  switch (token.kind) {
    case TokenKind::Plain: return "plain";
    case TokenKind::LoneDash: return "lone dash";
    case TokenKind::EndOfOptions: return "end of options";
    case TokenKind::Long: {
      const cli::Token::LongParts parts = token.long_parts();
      return "long name=" + cli::quoted(parts.name) + " value=" + value_text(parts.value);
    }
    case TokenKind::ShortCluster: {
      std::string out = "short";
      // Position 0 is the dash, so the walk starts at 1. Each position is asked what it would take
      // if it were an option with a value: for -mx, m would take x, and x has nothing left, which
      // gives 'm':'x' 'x':none.
      for (std::size_t at = 1; at < token.word.size(); ++at) {
        out += ' ';
        out += cli::quoted(std::string_view(&token.word[at], 1));
        out += ':';
        // One '=' straight after the position is dropped. In -m==x, m therefore gets =x, the first
        // '=' gets x because the second is dropped for it, and the second '=' gets x as plain
        // rest.
        out += value_text(token.short_value_after(at));
      }
      return out;
    }
  }
  // Reached when kind matches no case above. No row of the table holds this text, so such a token
  // fails its test.
  return "?";
}

struct Case {
  std::string_view word;
  std::string_view token;
};

// The token text has to equal described()'s output to the byte. A name starts right after two
// dashes, so --- is a long option named '-'. The two bytes of a non-ASCII letter in a cluster are
// two positions, shown escaped.
constexpr Case cases[] = {
    {"", "plain"},
    {"x", "plain"},
    {"x=-y", "plain"},
    {"-", "lone dash"},
    {"--", "end of options"},
    {"--name", "long name='name' value=none"},
    {"--name=x", "long name='name' value='x'"},
    {"--a=", "long name='a' value=''"},
    {"--a=b=c", "long name='a' value='b=c'"},
    {"--=x", "long name='' value='x'"},
    {"--=", "long name='' value=''"},
    {"---", "long name='-' value=none"},
    {"---x=-", "long name='-x' value='-'"},
    {"-m", "short 'm':none"},
    {"-mx", "short 'm':'x' 'x':none"},
    {"-m=x", "short 'm':'x' '=':'x' 'x':none"},
    {"-m=", "short 'm':'' '=':none"},
    {"-m==x", "short 'm':'=x' '=':'x' '=':'x' 'x':none"},
    {"-fm", "short 'f':'m' 'm':none"},
    {"-5", "short '5':none"},
    {"-=", "short '=':none"},
    // Non-ASCII: only an ASCII '-' makes an option; the split is by bytes.
    {"\xE2\x80\x94name", "plain"},  // an em dash
    {"--na\xC3\xAFve=\xC3\xA9", "long name='na\xC3\xAFve' value='\xC3\xA9'"},
    {"-\xC3\xA9", "short '\\xC3':'\\xA9' '\\xA9':none"},
};

TEST(lexer, turns_each_word_into_its_token) {
  for (const Case& c : cases) {
    const cli::Token token = cli::lex(c.word);
    EXPECT_EQ(described(token), c.token) << "for the word " << cli::quoted(c.word);
    EXPECT_EQ(token.word, c.word) << "a token keeps its whole word";
  }
}

TEST(lexer, only_option_shapes_look_like_options) {
  // The bare -- belongs here although its token is the end of options, not an option; a single
  // dash does not.
  for (std::string_view word : {"--", "--x", "--x=", "-x", "-5", "---"}) {
    EXPECT_TRUE(cli::looks_like_option(word)) << cli::quoted(word);
  }
  for (std::string_view word : {"", "-", "x", "x-", "=--x", "\xE2\x80\x94x"}) {
    EXPECT_FALSE(cli::looks_like_option(word)) << cli::quoted(word);
  }
}

}  // namespace
