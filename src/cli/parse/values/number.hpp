#pragma once
// The numeric kinds' checks beyond unsigned digits: signed and floating-point
// words, and every numeric kind's declared range. Internal to the engine.

#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/describe/error/error.hpp"

namespace cli::detail {

// Kinds I32 and I64: an optional sign, then decimal digits.
[[nodiscard]] Result<Value, Error> parse_signed(const Arg& arg, std::string_view word);
// Kind F64: a finite number in decimal notation.
[[nodiscard]] Result<Value, Error> parse_floating(const Arg& arg, std::string_view word);
// `value`, a number of the argument's kind, if it lies in the declared range;
// else the error naming the end it passes.
[[nodiscard]] Result<Value, Error> within_range(const Arg& arg, std::string_view word, Value value);
// Whether `word` is '-' and a number in decimal notation ("-3", "-0.5",
// "-.5", "-1e3"): after a signed or floating option, its value rather than
// an option.
[[nodiscard]] bool is_negative_number(std::string_view word);
// Whether `c`, after a '-', may begin a number: a digit or '.'; a cheap
// first look before is_negative_number.
[[nodiscard]] constexpr bool may_start_a_number(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace cli::detail
