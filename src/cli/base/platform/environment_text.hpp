#pragma once
// Reading one variable of the process environment in place. Internal to the engine.

#include <string_view>

namespace cli::platform {

// The value of variable `name` (up to its first null character, as getenv()
// reads a name), or null when it is not set; valid until the environment
// changes.
[[nodiscard]] const char* process_variable(std::string_view name);

}  // namespace cli::platform
