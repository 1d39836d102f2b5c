#pragma once
/// @file
/// How help, usage lines and messages name an argument.

#include <string>

#include "cli/declare/arg.hpp"

namespace cli {

/// How messages and help name an argument: "<ID>", "[MODE]", "[MESSAGE]...",
/// "--timeout <TIMEOUT>", "--once".
[[nodiscard]] std::string display_name(const Arg& arg);

/// The declared value name, or the id in capitals when none is declared.
[[nodiscard]] std::string value_name_of(const Arg& arg);

}  // namespace cli
