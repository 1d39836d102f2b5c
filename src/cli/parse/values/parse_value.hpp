#pragma once
/// @file
/// Turning a command-line word into a typed value.

#include <string>
#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/describe/error/error.hpp"

namespace cli {

/// Checks and converts `word` by the argument's kind: text must be UTF-8, a
/// path must not be empty (its bytes are kept), unsigned integers are strict
/// decimals (digits with an optional leading '+'), signed ones may also start
/// with '-', a floating-point number is finite and in decimal notation, and a
/// custom kind's word goes to its parse function. A number outside the
/// declared range, and a word that is none of the declared choices, are
/// refused. The error is not yet rendered.
[[nodiscard]] Result<Value, Error> parse_value(const Arg& arg, std::string_view word);

}  // namespace cli
