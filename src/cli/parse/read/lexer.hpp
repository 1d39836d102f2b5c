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
  std::string_view word;  // the whole word

  [[nodiscard]] constexpr bool is_option() const {
    return kind == TokenKind::Long || kind == TokenKind::ShortCluster || kind == TokenKind::EndOfOptions;
  }

  // Long: split at the first '=': "--name=a=b" is the name "name" with the
  // value "a=b"; "--name=" has an empty value, "--name" none.
  struct LongParts {
    std::string_view name;
    std::optional<std::string_view> value;
  };
  [[nodiscard]] constexpr LongParts long_parts() const {
    const std::size_t eq = word.find('=', 2);
    if (eq == std::string_view::npos) return {word.substr(2), std::nullopt};
    return {word.substr(2, eq - 2), word.substr(eq + 1)};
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
  if (word.empty() || word.front() != '-') return {TokenKind::Plain, word};
  if (word.size() == 1) return {TokenKind::LoneDash, word};
  if (word[1] != '-') return {TokenKind::ShortCluster, word};
  if (word.size() == 2) return {TokenKind::EndOfOptions, word};
  return {TokenKind::Long, word};
}

// A word that would be read as an option or "--" rather than as a value,
// where options are read: the reason an option's value cannot be the next
// word when it looks like this.
[[nodiscard]] constexpr bool looks_like_option(std::string_view word) { return lex(word).is_option(); }

}  // namespace cli
