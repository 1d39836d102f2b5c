#pragma once
// Turning a command-line word into a typed value.

#include <string>
#include <string_view>

#include "cli/arg.hpp"
#include "cli/error.hpp"
#include "cli/result.hpp"
#include "cli/value.hpp"

namespace cli {

// Checks and converts `word` by the argument's kind: text must be UTF-8, a
// path must not be empty (its bytes are kept), integers are strict decimals
// (digits with an optional leading '+'). The error is not yet rendered.
[[nodiscard]] Result<Value, Error> parse_value(const Arg& arg, std::string_view word);

// How messages and help name an argument: "<ID>", "[MODE]", "[MESSAGE]...",
// "--timeout <TIMEOUT>", "--once".
[[nodiscard]] std::string display_name(const Arg& arg);

// The declared value name, or the id in capitals when none is declared.
[[nodiscard]] std::string value_name_of(const Arg& arg);

}  // namespace cli
