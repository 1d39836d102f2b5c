// The process environment on Windows, through getenv(), which matches names
// without regard to case as the system does.
#include "cli/base/platform/environment_text.hpp"

#include <cstdlib>
#include <string>

namespace cli::platform {

const char* process_variable(std::string_view name) {
  const std::string variable(name);
  return std::getenv(variable.c_str());  // NOLINT(concurrency-mt-unsafe): read once per declared variable
}

}  // namespace cli::platform
