#include "cli/base/text/display_width.hpp"

#include <cstdint>
#include <cstring>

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

// Bytes of ASCII from `i` on, eight at a time: a word none of whose bytes
// has its high bit set.
std::size_t ascii_run(std::string_view text, std::size_t i) {
  constexpr std::uint64_t high_bits = 0x8080808080808080U;
  const std::size_t start = i;
  while (text.size() - i >= sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & high_bits) != 0) break;
    i += sizeof word;
  }
  return i - start;
}

}  // namespace

std::size_t display_width(std::string_view text) {
  // ASCII, most of every text, takes one column a byte.
  std::size_t i = ascii_run(text, 0);
  std::size_t width = i;
  while (i < text.size()) {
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
