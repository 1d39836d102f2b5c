#pragma once
/// @file
/// What an argument's values must be beyond their kind: a range of numbers,
/// or one of a fixed set of values.

#include <bit>
#include <concepts>
#include <cstdint>
#include <string_view>

namespace cli {

/// One end of a range, inclusive: a whole number (of any width, signed or
/// not) or a floating-point one; or no end at all. Kept in 16 bytes, as every
/// argument carries two of them.
struct Bound {
  std::uint64_t bits = 0;  ///< a whole bound's distance from zero, or a floating one's bits
  bool present = false;    ///< the end limits; false: open
  bool negative = false;   ///< a whole bound below zero
  bool floating = false;   ///< a floating-point bound, real() gives it

  /// The whole number `value`.
  template <std::integral T>
  static constexpr Bound of(T value) {
    Bound bound;
    bound.present = true;
    bound.negative = value < 0;
    // The magnitude of the most negative value does not fit its own type: negate in unsigned.
    const auto as_unsigned = static_cast<std::uint64_t>(value);
    bound.bits = bound.negative ? ~as_unsigned + 1 : as_unsigned;
    return bound;
  }
  /// The floating-point number `value`.
  template <std::floating_point T>
  static constexpr Bound of(T value) {
    Bound bound;
    bound.present = true;
    bound.floating = true;
    bound.bits = std::bit_cast<std::uint64_t>(static_cast<double>(value));
    return bound;
  }
  /// A whole bound's distance from zero.
  [[nodiscard]] constexpr std::uint64_t magnitude() const { return bits; }
  /// A floating-point bound's value.
  [[nodiscard]] constexpr double real() const { return std::bit_cast<double>(bits); }
  /// The bound as a double (a whole one rounded to the nearest).
  [[nodiscard]] constexpr double as_double() const {
    if (floating) return real();
    const auto size = static_cast<double>(bits);
    return negative ? -size : size;
  }
};

/// The values a number may take: from `min` to `max`, both included; an end
/// not present does not limit (beyond the kind's own limits).
struct NumberRange {
  Bound min;  ///< the smallest value allowed
  Bound max;  ///< the largest value allowed

  /// Whether either end is present.
  [[nodiscard]] constexpr bool limits() const { return min.present || max.present; }
};

/// One of the values an argument may take, as the command line spells it.
struct Choice {
  std::string_view value;  ///< the word, e.g. "GET"
  std::string_view help;   ///< what it means, shown in help and completion; may be empty
};

}  // namespace cli
