/*
 * Turns a signed or floating-point word into a typed value in two steps: its shape is checked
 * character by character, then from_chars or read_decimal converts it. Both parsers end in
 * within_range, so a number must first fit its type and then the bounds the argument declares.
 * Refusals go through invalid with the word as typed, sign included. The shape scan also serves
 * is_negative_number, which works without an argument and reports no error.
 */
#include "cli/parse/values/number.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "cli/base/text/read_decimal.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/value_notes.hpp"

namespace cli::detail {

namespace {

[[gnu::noinline]] Result<Value, Error> invalid(const Arg& arg, std::string_view word, std::string_view why) {
  return Unexpected(errors::invalid_value(word, display_name(arg), why));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Drops one sign at most: "+-5" leaves "-5", which the digit checks then refuse.
std::string_view without_sign(std::string_view word) {
  return word.starts_with('+') || word.starts_with('-') ? word.substr(1) : word;
}

template <class T>
Result<Value, Error> parse_signed_as(const Arg& arg, std::string_view word) {
  const std::string_view digits = without_sign(word);
  // The empty test matters: find_first_not_of finds nothing in an empty view, so a lone "-" would
  // otherwise pass as all digits.
  const bool all_digits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!all_digits) return invalid(arg, word, errors::why::not_a_number);
  // from_chars takes a '-' but no '+'.
  const std::string_view text = word.starts_with('+') ? digits : word;
  T number = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
  // With only digits left after the sign, the sign alone tells which end was passed: as I32,
  // "-2147483649" reports the minimum -2147483648.
  if (status == std::errc::result_out_of_range) {
    if (word.starts_with('-')) {
      return invalid(arg, word, errors::why::too_small(std::to_string(std::numeric_limits<T>::min())));
    }
    return invalid(arg, word, errors::why::too_large(std::to_string(std::numeric_limits<T>::max())));
  }
  if (status != std::errc() || end != text.data() + text.size()) return invalid(arg, word, errors::why::not_a_number);
  return within_range(arg, word, Value(number));
}

// Digits with at most one '.', at least one digit, then an optional exponent:
// the only shapes taken, so that from_chars's "inf", "nan" and hex never are.
struct DecimalShape {
  bool valid = false;
  std::size_t whole_digits = 0;  // significant digits before the point
  long exponent = 0;             // clamped, enough to tell overflow from underflow
};

DecimalShape decimal_shape(std::string_view text) {
  DecimalShape shape;
  std::size_t at = 0;
  std::size_t digits = 0;
  bool leading = true;
  while (at < text.size() && is_digit(text[at])) {
    if (text[at] != '0') leading = false;
    // Leading zeros don't count: "007.5" gives 1 and "0.05" gives 0.
    if (!leading) ++shape.whole_digits;
    ++digits;
    ++at;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && is_digit(text[at])) {
      ++digits;
      ++at;
    }
  }
  // Nothing but a point, or an exponent without a number ("e5"), stays invalid.
  if (digits == 0) return shape;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size()) return shape;
    long exponent = 0;
    for (; at < text.size() && is_digit(text[at]); ++at) {
      // Stops growing at six digits, so the exponent can't overflow a long; the loop still
      // consumes the remaining digits, or the word would look malformed.
      if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
    }
    shape.exponent = negative ? -exponent : exponent;
  }
  // Anything left over spoils the word: "1.2.3" stops at the second point.
  shape.valid = at == text.size();
  return shape;
}

// Only picks the message for a word already refused.
bool names_infinity_or_nan(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower == "inf" || lower == "infinity" || lower == "nan";
}

// -1 below, 0 within, 1 above: a whole number against a whole bound, exactly.
int compare_whole(const Bound& value, const Bound& bound) {
  if (value.negative != bound.negative) return value.negative ? -1 : 1;
  if (value.magnitude() == bound.magnitude()) return 0;
  const bool smaller_magnitude = value.magnitude() < bound.magnitude();
  // Signs are equal here, and among negatives the larger magnitude is the lower number: -5 against
  // -3 gives -1.
  return smaller_magnitude != value.negative ? -1 : 1;
}

// A double on either side makes the comparison one of doubles. Whole against whole stays in
// integers, since a double can't hold every integer beyond 2^53.
int compare(const Value& value, const Bound& bound) {
  if (const double* real = std::get_if<double>(&value)) {
    const double limit = bound.as_double();
    return *real < limit ? -1 : (*real > limit ? 1 : 0);
  }
  Bound whole;
  if (const auto* u64 = std::get_if<std::uint64_t>(&value)) whole = Bound::of(*u64);
  if (const auto* u32 = std::get_if<std::uint32_t>(&value)) whole = Bound::of(*u32);
  if (const auto* i32 = std::get_if<std::int32_t>(&value)) whole = Bound::of(*i32);
  if (const auto* i64 = std::get_if<std::int64_t>(&value)) whole = Bound::of(*i64);
  if (bound.floating) {
    const double limit = bound.real();
    const double number = whole.as_double();
    return number < limit ? -1 : (number > limit ? 1 : 0);
  }
  return compare_whole(whole, bound);
}

}  // namespace

Result<Value, Error> parse_signed(const Arg& arg, std::string_view word) {
  if (arg.kind == ValueKind::I32) return parse_signed_as<std::int32_t>(arg, word);
  return parse_signed_as<std::int64_t>(arg, word);
}

Result<Value, Error> parse_floating(const Arg& arg, std::string_view word) {
  const std::string_view unsigned_part = without_sign(word);
  const DecimalShape shape = decimal_shape(unsigned_part);
  if (!shape.valid) {
    return invalid(arg, word,
                   names_infinity_or_nan(unsigned_part) ? errors::why::not_finite : errors::why::not_a_decimal);
  }
  const std::string_view text = word.starts_with('+') ? unsigned_part : word;
  const DecimalReading reading = read_decimal(text);
  const double number = reading.value;
  if (reading.out_of_range) {
    // Past the largest double its whole part has more than 308 digits; else it is too near zero.
    if (static_cast<long>(shape.whole_digits) + shape.exponent > 0) {
      const std::string largest = bound_text(Bound::of(std::numeric_limits<double>::max()));
      return word.starts_with('-') ? invalid(arg, word, errors::why::too_small("-" + largest))
                                   : invalid(arg, word, errors::why::too_large(largest));
    }
    return invalid(arg, word, errors::why::too_close_to_zero);
  }
  if (!reading.whole) return invalid(arg, word, errors::why::not_a_decimal);
  return within_range(arg, word, Value(number));
}

// Both bounds are inclusive, and an absent one is skipped. The word serves only the error.
Result<Value, Error> within_range(const Arg& arg, std::string_view word, Value value) {
  if (arg.range.min.present && compare(value, arg.range.min) < 0) {
    return invalid(arg, word, errors::why::too_small(bound_text(arg.range.min)));
  }
  if (arg.range.max.present && compare(value, arg.range.max) > 0) {
    return invalid(arg, word, errors::why::too_large(bound_text(arg.range.max)));
  }
  return value;
}

// Only '-' is removed, so "--5" fails. Size isn't judged: "-1e999" counts as a number here, though
// parse_floating refuses it.
bool is_negative_number(std::string_view word) { return word.starts_with('-') && decimal_shape(word.substr(1)).valid; }

}  // namespace cli::detail
