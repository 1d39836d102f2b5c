#pragma once
// The shape of one argument word: the whole tokenizer of the command line.
//
// The lexer sees one word at a time and knows no grammar: whether options
// have ended ("--" seen, a trailing list open) is the reader's to know, and
// it asks the lexer only where a word may be an option.

#include <cstddef>
#include <optional>
#include <string_view>

namespace cli {

enum class TokenKind : unsigned char {
  Plain,         // a value or a subcommand name; also the empty word
  LoneDash,      // "-": read as a value (stdin by convention), never as an option
  EndOfOptions,  // "--"
  Long,          // "--name" or "--name=value"
  ShortCluster,  // "-abc": short options and flags, the last of them may take the rest
};

struct Token {
  TokenKind kind = TokenKind::Plain;
  std::string_view word;                       // the whole word
  std::string_view long_name;                  // Long: between "--" and the first '='
  std::optional<std::string_view> long_value;  // Long: after the first '=', also when empty

  [[nodiscard]] constexpr bool is_option() const {
    return kind == TokenKind::Long || kind == TokenKind::ShortCluster || kind == TokenKind::EndOfOptions;
  }

  // ShortCluster: the option characters sit at 1 .. word.size() - 1.
  [[nodiscard]] constexpr char short_at(std::size_t at) const { return word[at]; }

  // ShortCluster: what follows the character at `at`, as the value of the
  // option there. "-mdone" and "-m=done" both give "done"; "-m" gives none.
  [[nodiscard]] constexpr std::optional<std::string_view> short_value_after(std::size_t at) const {
    const std::string_view rest = word.substr(at + 1);
    if (rest.starts_with('=')) return rest.substr(1);
    if (rest.empty()) return std::nullopt;
    return rest;
  }
};

[[nodiscard]] constexpr Token lex(std::string_view word) {
  Token token;
  token.word = word;
  if (word.size() < 2 || word.front() != '-') {
    token.kind = word == "-" ? TokenKind::LoneDash : TokenKind::Plain;
    return token;
  }
  if (word[1] != '-') {
    token.kind = TokenKind::ShortCluster;
    return token;
  }
  if (word.size() == 2) {
    token.kind = TokenKind::EndOfOptions;
    return token;
  }
  token.kind = TokenKind::Long;
  const std::string_view body = word.substr(2);
  const std::size_t eq = body.find('=');
  token.long_name = body.substr(0, eq);
  if (eq != std::string_view::npos) token.long_value = body.substr(eq + 1);
  return token;
}

// A word that would be read as an option or "--" rather than as a value,
// where options are read: the reason an option's value cannot be the next
// word when it looks like this.
[[nodiscard]] constexpr bool looks_like_option(std::string_view word) { return lex(word).is_option(); }

}  // namespace cli
