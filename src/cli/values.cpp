/*
 * Turns one command-line word into a Value chosen by the argument's kind, and builds the names
 * under which messages show an argument. Text and paths are checked in parse_value itself, while
 * both integer kinds share one template that differs only in width. A failure comes back as an
 * error that carries the word as typed and display_name(arg), which in turn takes its placeholder
 * from value_name_of.
 */
#include "cli/values.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "cli/errors.hpp"
#include "cli/text.hpp"

namespace cli {

namespace {

template <class T>
Result<Value, Error> parse_unsigned(const Arg& arg, std::string_view word) {
  std::string_view digits = word.starts_with('+') ? word.substr(1) : word;
  // from_chars stops at the first non-digit and would read "12x" as 12, so the whole word is
  // checked first. Only one '+' is dropped, so "", "+" and "++5" all fail here.
  const bool all_digits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!all_digits) {
    return Unexpected(errors::invalid_value(word, display_name(arg), errors::why::not_a_number));
  }
  T number = 0;
  auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (status == std::errc::result_out_of_range) {
    return Unexpected(errors::invalid_value(word, display_name(arg),
                                            errors::why::too_large(std::to_string(std::numeric_limits<T>::max()))));
  }
  if (status != std::errc() || end != digits.data() + digits.size()) {
    return Unexpected(errors::invalid_value(word, display_name(arg), errors::why::not_a_number));
  }
  // The exact type of `number` selects the alternative, so a U32 is not stored as a U64.
  return Value(number);
}

}  // namespace

Result<Value, Error> parse_value(const Arg& arg, std::string_view word) {
  switch (arg.kind) {
    case ValueKind::Text:
      if (!is_valid_utf8(word)) return Unexpected(errors::invalid_utf8(word, display_name(arg)));
      return Value(std::string(word));
    case ValueKind::Path:
      if (word.empty()) return Unexpected(errors::invalid_value(word, display_name(arg), errors::why::empty_path));
      return Value(std::filesystem::path(std::string(word)));
    case ValueKind::U64: return parse_unsigned<std::uint64_t>(arg, word);
    case ValueKind::U32: return parse_unsigned<std::uint32_t>(arg, word);
    case ValueKind::Flag: break;
  }
  // A flag ignores `word`: being given is its value.
  return Value(true);
}

std::string value_name_of(const Arg& arg) {
  if (!arg.value_name.empty()) return std::string(arg.value_name);
  std::string name(arg.id);
  // Only a to z change, whatever the locale: "dry-run" becomes "DRY-RUN".
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::string display_name(const Arg& arg) {
  std::string name;
  if (arg.is_positional()) {
    name += arg.required ? '<' : '[';
    name += value_name_of(arg);
    name += arg.required ? '>' : ']';
    if (arg.trailing) name += "...";
    return name;
  }
  // The long name wins when both are declared; the short one gives, for example, "-t <TIMEOUT>".
  if (!arg.long_name.empty()) {
    name += "--";
    name += arg.long_name;
  } else {
    name += '-';
    name += arg.short_name;
  }
  if (!arg.is_flag()) {
    name += " <";
    name += value_name_of(arg);
    name += '>';
  }
  return name;
}

}  // namespace cli
