#pragma once
/// @file
/// Where a parse reads the environment variables that arguments fall back on.

#include <optional>
#include <string>
#include <string_view>

namespace cli {

/// The value of environment variable `name`, or none when it is not set. A
/// parse calls it only for the variables its grammar declares.
using EnvironmentLookup = std::optional<std::string> (*)(std::string_view name);

/// The process environment, as getenv() has it.
[[nodiscard]] std::optional<std::string> environment_variable(std::string_view name);

}  // namespace cli
