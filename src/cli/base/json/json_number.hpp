#pragma once
/// @file
/// The whole number a JSON number literal stands for, exactly.
///
/// JSON Schema's "integer" is a number whose mathematical value has no
/// fraction, however it is written: `5`, `5.0`, `-0`, `1e3` and `1000e-3` are
/// all integers. This reads a literal the way that rule means, digit by digit
/// and never through a floating-point number, so `18446744073709551615.0` is
/// the largest u64 and `1e400` is too large rather than infinite.

#include <cstdint>
#include <string_view>

namespace cli {

/// What a JSON number literal is as a whole number from 0.
enum class WholeNumber : std::uint8_t {
  Fits,      ///< a whole number from 0 to the largest u64, held in `value`
  Fraction,  ///< not a whole number (`1.5`, `1e-1`)
  Negative,  ///< a whole number below 0 (`-1`, `-1e2`); `-0` is 0 and fits
  TooLarge,  ///< a whole number above the largest u64
};

/// A literal read as a whole number: how it reads, and its value when it fits.
struct JsonWholeNumber {
  WholeNumber status = WholeNumber::Fraction;  ///< how the literal reads
  std::uint64_t value = 0;                     ///< the number when `status` is Fits, else 0
};

/// `literal`, which follows RFC 8259's number grammar (as read_json() keeps
/// it), read as a whole number. It takes time in the length of the literal,
/// whatever its exponent.
[[nodiscard]] JsonWholeNumber whole_number(std::string_view literal);

}  // namespace cli
