#include "cli/base/json/json_number.hpp"

#include <charconv>
#include <cstddef>
#include <string>

namespace cli {

namespace {

// More decimal digits than this are above any u64.
constexpr std::int64_t u64_digits = 20;

// The exponent's digits as a number, held at a bound far above any that
// could leave a u64 in range: a huge exponent is only ever "too large" or "a fraction".
std::int64_t exponent_of(std::string_view digits) {
  constexpr std::int64_t bound = 1'000'000'000;
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > bound) return bound;
  }
  return value;
}

}  // namespace

JsonWholeNumber whole_number(std::string_view literal) {
  const bool negative = literal.starts_with('-');
  if (negative) literal.remove_prefix(1);
  std::int64_t exponent = 0;
  if (const std::size_t e = literal.find_first_of("eE"); e != std::string_view::npos) {
    std::string_view written = literal.substr(e + 1);
    const bool below = written.starts_with('-');
    if (written.starts_with('-') || written.starts_with('+')) written.remove_prefix(1);
    exponent = below ? -exponent_of(written) : exponent_of(written);
    literal = literal.substr(0, e);
  }
  // The value is the digits of literal (the point taken out) times 10^exponent.
  std::string digits;
  if (const std::size_t point = literal.find('.'); point != std::string_view::npos) {
    digits = std::string(literal.substr(0, point)) + std::string(literal.substr(point + 1));
    exponent -= static_cast<std::int64_t>(literal.size() - point - 1);
  } else {
    digits = literal;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {WholeNumber::Fits, 0};  // zero, "-0" and "0.0e5" included
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - last - 1);
  digits = digits.substr(first, last - first + 1);
  // The digits end in a non-zero digit: any negative exponent leaves a fraction.
  if (exponent < 0) return {WholeNumber::Fraction, 0};
  if (negative) return {WholeNumber::Negative, 0};
  if (static_cast<std::int64_t>(digits.size()) + exponent > u64_digits) return {WholeNumber::TooLarge, 0};
  digits.append(static_cast<std::size_t>(exponent), '0');
  std::uint64_t value = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (status != std::errc() || end != digits.data() + digits.size()) return {WholeNumber::TooLarge, 0};
  return {WholeNumber::Fits, value};
}

}  // namespace cli
