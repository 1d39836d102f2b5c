#include "cli/base/text/display_width.hpp"

#include "cli/base/text/unicode.hpp"
#include "cli/base/text/utf8.hpp"

namespace cli {

namespace {

std::size_t code_point_width(char32_t c) {
  switch (unicode::category(c)) {
    case unicode::Category::NonSpacingMark:
    case unicode::Category::EnclosingMark:
    case unicode::Category::Format: return 0;
    default: return unicode::is_wide(c) ? 2 : 1;
  }
}

}  // namespace

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII, most of every text, takes one column a byte.
    if (static_cast<unsigned char>(text[i]) < 0x80U) {
      ++width;
      ++i;
      continue;
    }
    const utf8::Decoded c = utf8::decode(text, i);
    width += c.valid ? code_point_width(c.code_point) : c.size;
    i += c.size;
  }
  return width;
}

}  // namespace cli
