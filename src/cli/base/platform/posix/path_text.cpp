// Paths on POSIX systems: bytes, kept as they are.
#include "cli/base/platform/path_text.hpp"

namespace cli {

std::filesystem::path path_from_text(std::string_view word) { return std::filesystem::path(std::string(word)); }

std::string path_text(const std::filesystem::path& path) { return path.native(); }

}  // namespace cli
