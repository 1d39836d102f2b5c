#pragma once
/// @file
/// What an argument's values must be beyond their kind: a range of numbers,
/// or one of a fixed set of values.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cli {

/// One end of a range, inclusive: a whole number (of any width, signed or not)
/// or a floating-point one.
struct Bound {
  std::uint64_t magnitude = 0;  ///< a whole bound's distance from zero
  bool negative = false;        ///< a whole bound below zero
  bool floating = false;        ///< the bound is `real`, not a whole number
  double real = 0;              ///< a floating-point bound

  /// The whole number `value`.
  template <std::integral T>
  static constexpr Bound of(T value) {
    Bound bound;
    bound.negative = value < 0;
    // The magnitude of the most negative value does not fit its own type: negate in unsigned.
    const auto as_unsigned = static_cast<std::uint64_t>(value);
    bound.magnitude = bound.negative ? ~as_unsigned + 1 : as_unsigned;
    return bound;
  }
  /// The floating-point number `value`.
  template <std::floating_point T>
  static constexpr Bound of(T value) {
    Bound bound;
    bound.floating = true;
    bound.real = static_cast<double>(value);
    return bound;
  }
  /// The bound as a double (a whole one rounded to the nearest).
  [[nodiscard]] constexpr double as_double() const {
    if (floating) return real;
    const auto size = static_cast<double>(magnitude);
    return negative ? -size : size;
  }
};

/// The values a number may take: from `min` to `max`, both included; a bound
/// left out does not limit (beyond the kind's own limits).
struct NumberRange {
  std::optional<Bound> min;  ///< the smallest value allowed
  std::optional<Bound> max;  ///< the largest value allowed

  /// Whether either end is set.
  [[nodiscard]] constexpr bool limits() const { return min.has_value() || max.has_value(); }
};

/// One of the values an argument may take, as the command line spells it.
struct Choice {
  std::string_view value;  ///< the word, e.g. "GET"
  std::string_view help;   ///< what it means, shown in help and completion; may be empty
};

}  // namespace cli
