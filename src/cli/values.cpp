#include "cli/values.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "cli/text.hpp"

namespace cli {

namespace {

Error invalid(const Arg& arg, std::string_view word, std::string_view why, ErrorKind kind = ErrorKind::InvalidValue) {
  std::string message = "invalid value ";
  message += cli::quoted(word);
  message += " for ";
  message += cli::quoted(display_name(arg));
  message += ": ";
  message += why;
  return Error(kind, std::move(message));
}

template <class T>
Result<Value, Error> parse_unsigned(const Arg& arg, std::string_view word) {
  std::string_view digits = word.starts_with('+') ? word.substr(1) : word;
  const bool all_digits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!all_digits) {
    return Unexpected(invalid(arg, word, "expected a whole number in decimal digits"));
  }
  T number = 0;
  auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (status == std::errc::result_out_of_range) {
    return Unexpected(
        invalid(arg, word, "the number is too large (at most " + std::to_string(std::numeric_limits<T>::max()) + ")"));
  }
  if (status != std::errc() || end != digits.data() + digits.size()) {
    return Unexpected(invalid(arg, word, "expected a whole number in decimal digits"));
  }
  return Value(number);
}

}  // namespace

Result<Value, Error> parse_value(const Arg& arg, std::string_view word) {
  switch (arg.kind) {
    case ValueKind::Text:
      if (!is_valid_utf8(word)) return Unexpected(invalid(arg, word, "not valid UTF-8", ErrorKind::InvalidUtf8));
      return Value(std::string(word));
    case ValueKind::Path:
      if (word.empty()) return Unexpected(invalid(arg, word, "a path cannot be empty"));
      return Value(std::filesystem::path(std::string(word)));
    case ValueKind::U64: return parse_unsigned<std::uint64_t>(arg, word);
    case ValueKind::U32: return parse_unsigned<std::uint32_t>(arg, word);
    case ValueKind::Flag: return Value(true);
  }
  return Unexpected(invalid(arg, word, "unknown kind"));
}

std::string value_name_of(const Arg& arg) {
  if (!arg.value_name.empty()) return std::string(arg.value_name);
  std::string name(arg.id);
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
