// Paths on Windows: UTF-16 file names, as UTF-8 text (see path_text.hpp and utf16.hpp).
#include "cli/base/platform/path_text.hpp"

#include "cli/base/platform/utf16.hpp"

namespace cli {

std::filesystem::path path_from_text(std::string_view word) {
  const std::u16string units = utf16::units_of(word);
  return std::filesystem::path(std::wstring(units.begin(), units.end()));
}

std::string path_text(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return utf16::bytes_of(std::u16string(wide.begin(), wide.end()));
}

}  // namespace cli
