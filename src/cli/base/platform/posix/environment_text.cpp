// The process environment on POSIX systems, read in place: as getenv(),
// without copying the name into a terminated string first, which cost a
// parse more than the search itself.
#include "cli/base/platform/environment_text.hpp"

#include <cstddef>

extern "C" char** environ;  // NOLINT(readability-redundant-declaration): unistd.h declares it only with _GNU_SOURCE

namespace cli::platform {

const char* process_variable(std::string_view name) {
  if (name.empty() || name.front() == '\0' || environ == nullptr) return nullptr;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* text = *entry;              // "NAME=VALUE"
    if (text[0] != name.front()) continue;  // most entries differ at their first byte
    // Each byte compared is one of the name's, never its null: the entry's end is not passed.
    std::size_t at = 1;
    while (at < name.size() && name[at] != '\0' && text[at] == name[at]) ++at;
    if ((at == name.size() || name[at] == '\0') && text[at] == '=') return text + at + 1;
  }
  return nullptr;
}

}  // namespace cli::platform
