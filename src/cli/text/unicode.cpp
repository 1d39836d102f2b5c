#include "cli/text/unicode.hpp"

#include "cli/text/unicode_tables.hpp"

namespace cli::unicode {
namespace {

unsigned properties(char32_t c) {
  // Past the last code point: the bits of an unassigned one, which are 0.
  if (c >= tables::kCodePointLimit) return 0;
  const unsigned block = tables::block_of[c >> tables::kBlockShift];
  return tables::block_bytes[(block << tables::kBlockShift) | (c & ((1U << tables::kBlockShift) - 1))];
}

}  // namespace

Category category(char32_t c) { return static_cast<Category>(properties(c) & tables::kCategoryMask); }
bool is_grapheme_extend(char32_t c) { return (properties(c) & tables::kGraphemeExtendBit) != 0; }
bool is_wide(char32_t c) { return (properties(c) & tables::kWideBit) != 0; }
std::string_view version() { return tables::unicode_version; }

}  // namespace cli::unicode
