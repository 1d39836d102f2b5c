#include "cli/parse/values/parse_value.hpp"
#include "cli/describe/help/arg_name.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/value_notes.hpp"
#include "cli/parse/values/choices.hpp"
#include "cli/parse/values/number.hpp"

namespace cli {

namespace {

// The failures are made out of line: an error's temporaries (its message, the
// argument's name) would otherwise take room in the frame that every value,
// the definition check's defaults included, is parsed in.
[[gnu::noinline]] Result<Value, Error> invalid(const Arg& arg, std::string_view word, std::string_view why) {
  return Unexpected(errors::invalid_value(word, display_name(arg), why));
}

[[gnu::noinline]] Result<Value, Error> too_large(const Arg& arg, std::string_view word, std::uint64_t largest) {
  return invalid(arg, word, errors::why::too_large(std::to_string(largest)));
}

[[gnu::noinline]] Result<Value, Error> not_utf8(const Arg& arg, std::string_view word) {
  return Unexpected(errors::invalid_utf8(word, display_name(arg)));
}

template <class T>
Result<Value, Error> parse_unsigned(const Arg& arg, std::string_view word) {
  std::string_view digits = word.starts_with('+') ? word.substr(1) : word;
  const bool all_digits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!all_digits) return invalid(arg, word, errors::why::not_a_number);
  T number = 0;
  auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (status == std::errc::result_out_of_range) return too_large(arg, word, std::numeric_limits<T>::max());
  if (status != std::errc() || end != digits.data() + digits.size()) {
    return invalid(arg, word, errors::why::not_a_number);
  }
  if (arg.value_checks != nullptr && arg.range.limits())
    return arg.value_checks->within_range(arg, word, Value(number));
  return Value(number);
}

[[gnu::noinline]] Result<Value, Error> parse_custom(const Arg& arg, std::string_view word) {
  if (arg.parse == nullptr) return invalid(arg, word, "the argument declares no parse function");
  Result<CustomValue, std::string> parsed = arg.parse(word);
  if (!parsed) return invalid(arg, word, parsed.error());
  return Value(std::move(*parsed));
}

// A signed or floating kind set without Arg::with_kind, which the definition
// check reports: the parse has no parse function for it.
[[gnu::noinline]] Result<Value, Error> undeclared_kind(const Arg& arg, std::string_view word) {
  return invalid(arg, word, "the argument's kind was set without with_kind");
}

// A range or possible values set without their builders, which the
// definition check reports.
[[gnu::noinline]] Result<Value, Error> undeclared_rule(const Arg& arg, std::string_view word) {
  return invalid(arg, word, "the argument's range or possible values were set without their builders");
}

}  // namespace

namespace detail {
const ValueChecks value_checks{&parse_signed, &parse_floating, &within_range,
                               &is_choice,    &not_a_choice,   &append_value_notes};
}  // namespace detail

Result<Value, Error> parse_value(const Arg& arg, std::string_view word) {
  const detail::ValueChecks* checks = arg.value_checks;
  if (checks == nullptr) {
    // A rule no builder set would go unchecked: refuse rather than take any word.
    if (arg.range.limits() || !arg.choices.empty()) return undeclared_rule(arg, word);
  } else if (!arg.choices.empty() && !checks->is_choice(arg, word)) {
    return Unexpected(checks->not_a_choice(arg, word));
  }
  switch (arg.kind) {
    case ValueKind::Text:
      if (!is_valid_utf8(word)) return not_utf8(arg, word);
      return Value(std::string(word));
    case ValueKind::Path:
      if (word.empty()) return invalid(arg, word, errors::why::empty_path);
      return Value(path_from_text(word));
    case ValueKind::U64: return parse_unsigned<std::uint64_t>(arg, word);
    case ValueKind::U32: return parse_unsigned<std::uint32_t>(arg, word);
    case ValueKind::Flag: break;
    case ValueKind::I32:
    case ValueKind::I64: return checks != nullptr ? checks->parse_signed(arg, word) : undeclared_kind(arg, word);
    case ValueKind::F64: return checks != nullptr ? checks->parse_floating(arg, word) : undeclared_kind(arg, word);
    case ValueKind::Custom: return parse_custom(arg, word);
  }
  return Value(true);
}

}  // namespace cli
