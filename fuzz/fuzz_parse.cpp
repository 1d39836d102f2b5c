// Fuzz target: arbitrary argument vectors through vorn::try_parse_cli.
//
// The input bytes are split at every NUL byte into words (a real argv cannot
// hold a NUL either); the first word is the program name. Every outcome must
// be a complete record or a clear error, and the properties below must hold
// for it. A broken property prints the vector as a C++ initializer, ready to
// become a regression test, and aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/error.hpp"
#include "record_walk.hpp"
#include "text_checks.hpp"
#include "utf8.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

namespace {

using Words = std::vector<std::string>;

Words split_words(const std::uint8_t* data, std::size_t size) {
  Words words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  return words;
}

// `{"vorn", "x\xFF"}`: the vector as a C++ initializer.
std::string as_initializer(const Words& words) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t n = 0; n < words.size(); ++n) {
    if (n > 0) out += ", ";
    out += '"';
    for (char c : words[n]) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == '"' || byte == '\\') {
        out += '\\';
        out += c;
      } else if (byte >= 0x20 && byte < 0x7F) {
        out += c;
      } else {
        // A hex escape would swallow a following hex digit: close and reopen the literal.
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
        out += "\" \"";
      }
    }
    out += '"';
  }
  return out + "}";
}

[[noreturn]] void broken(const Words& words, const std::string& property) {
  std::fprintf(stderr, "\nvorn fuzz_parse: property broken: %s\nvector: %s\n", property.c_str(),
               as_initializer(words).c_str());
  std::abort();
}

// The values a word of the vector can hand to an argument: the word itself,
// the part after `=` of a long option (`--from=x`), and what follows the
// option letter in a short option word (`-mtext`, `-m=text`).
struct Sources {
  explicit Sources(const Words& words) {
    for (std::size_t n = 1; n < words.size(); ++n) {
      const std::string_view word = words[n];
      values.emplace_back(word);
      if (word.starts_with("--")) {
        if (std::size_t eq = word.find('='); eq != std::string_view::npos) values.emplace_back(word.substr(eq + 1));
      } else if (word.starts_with('-')) {
        for (std::size_t at = 2; at <= word.size(); ++at) values.emplace_back(word.substr(at));
      }
    }
  }
  [[nodiscard]] bool gave(std::string_view text) const {
    for (std::string_view value : values) {
      if (value == text) return true;
    }
    return false;
  }
  std::vector<std::string_view> values;
};

// The canonical digits of a number word ("+007" gives "7"), or nothing.
std::optional<std::string> number_digits(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::size_t first = word.find_first_not_of('0');
  return first == std::string_view::npos ? std::string("0") : std::string(word.substr(first));
}

// Every value in the record was given on the command line or is the
// field's declared default: the parse invents nothing.
void check_values(const Words& words, const vorn::Commands& command) {
  const Sources sources(words);
  auto text_from_input = [&](const vorn_fuzz::FieldView& field, const std::string& text) {
    return sources.gave(text) || (field.default_value && *field.default_value == text);
  };
  auto number_from_input = [&](const vorn_fuzz::FieldView& field, std::uint64_t number) {
    const std::string digits = std::to_string(number);
    if (field.default_value && number_digits(*field.default_value) == digits) return true;
    for (std::string_view value : sources.values) {
      if (number_digits(value) == digits) return true;
    }
    return false;
  };
  auto where = [](const vorn_fuzz::FieldView& field) {
    return std::string(field.record) + "." + std::string(field.id);
  };
  auto reader = [&](const vorn_fuzz::FieldView& field, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
      const std::string* text = nullptr;
      if constexpr (std::is_same_v<T, std::string>) {
        text = &value;
      } else if (value) {
        text = &*value;
      }
      if (text == nullptr) return;
      if (!text_from_input(field, *text)) broken(words, where(field) + " holds a text that no word gave");
      if (!vorn_fuzz::is_strict_utf8(*text)) broken(words, where(field) + " holds a text that is not UTF-8");
    } else if constexpr (std::is_same_v<T, std::optional<std::filesystem::path>>) {
      if (value && !text_from_input(field, value->native())) {
        broken(words, where(field) + " holds a path that no word gave");
      }
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      // A trailing list takes every word after its first one.
      if (value.empty()) return;
      if (value.size() + 2 > words.size()) broken(words, where(field) + " holds more words than the vector");
      const std::size_t first = words.size() - value.size();
      for (std::size_t n = 0; n < value.size(); ++n) {
        if (value[n] != words[first + n]) broken(words, where(field) + " is not the tail of the vector");
        if (!vorn_fuzz::is_strict_utf8(value[n])) broken(words, where(field) + " holds a word that is not UTF-8");
      }
    } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::uint32_t>) {
      if (!number_from_input(field, value)) broken(words, where(field) + " holds a number that no word gave");
    } else if constexpr (std::is_same_v<T, std::optional<std::uint64_t>>) {
      if (value && !number_from_input(field, *value)) broken(words, where(field) + " holds a number that no word gave");
    }
  };
  vorn_fuzz::read_group(command, reader);
}

void check_text_form(const Words& words, const vorn::Commands& command) {
  const std::string plain = vorn::debug_text(command);
  if (std::string problem = vorn_fuzz::layout_problem(plain, false); !problem.empty()) {
    broken(words, "plain text form: " + problem + ": " + plain);
  }
  if (vorn_fuzz::quoted_texts(plain) != vorn_fuzz::texts_of(command)) {
    broken(words, "the quoted texts of the plain text form are not the record's texts: " + plain);
  }
  const std::string pretty = vorn::debug_text(command, true);
  if (std::string problem = vorn_fuzz::layout_problem(pretty, true); !problem.empty()) {
    broken(words, "pretty text form: " + problem);
  }
}

// Safe for a terminal: valid UTF-8, and no control character but the line feed.
bool printable(std::string_view text) {
  if (!vorn_fuzz::is_strict_utf8(text)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
    // C1 controls, U+0080 to U+009F.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
  }
  return true;
}

bool plain_program_name(std::string_view name) {
  for (char c : name) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

void check_error(const Words& words, const cli::Error& error) {
  const std::string kind(cli::to_string(error.kind()));
  if (error.text().empty()) broken(words, kind + " renders to an empty text");
  const bool shown_on_request =
      error.kind() == cli::ErrorKind::DisplayHelp || error.kind() == cli::ErrorKind::DisplayVersion;
  if (error.exit_code() != (shown_on_request ? 0 : 2)) {
    broken(words, kind + " exits with " + std::to_string(error.exit_code()));
  }
  if (error.use_stderr() != (error.exit_code() != 0)) broken(words, kind + " goes to the wrong stream");
  // The words a user typed are quoted with escapes; the program name is
  // shown as given, so only a plain one promises a clean text.
  if (plain_program_name(words.front()) && !printable(error.text())) {
    broken(words, kind + " text holds bytes unsafe for a terminal: " + error.debug_text());
  }
}

bool same_outcome(const cli::Result<vorn::Cli, cli::Error>& a, const cli::Result<vorn::Cli, cli::Error>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (a.has_value()) return *a == *b;
  return a.error().kind() == b.error().kind() && a.error().text() == b.error().text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Words words = split_words(data, size);
  const cli::Result<vorn::Cli, cli::Error> first = vorn::try_parse_cli(words);
  if (first) {
    if (!first->command) broken(words, "a successful parse without a command");
    check_values(words, *first->command);
    check_text_form(words, *first->command);
  } else {
    check_error(words, first.error());
  }
  if (!same_outcome(first, vorn::try_parse_cli(words))) broken(words, "a second parse of the vector differs");
  return 0;
}
