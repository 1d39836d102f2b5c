#include "cli/base/text/unicode.hpp"

#include "cli/base/text/unicode_tables.hpp"

namespace cli::unicode {
namespace {

unsigned properties(char32_t c) {
  // Past the last code point: the bits of an unassigned one, which are 0.
  if (c >= tables::kCodePointLimit) return 0;
  constexpr unsigned kLeafMask = (1U << tables::kLeafShift) - 1;
  constexpr unsigned kMiddleMask = (1U << tables::kMiddleShift) - 1;
  const unsigned middle = tables::middle_of[c >> tables::kTopShift];
  const unsigned leaf = tables::leaf_of[(middle << tables::kMiddleShift) | ((c >> tables::kLeafShift) & kMiddleMask)];
  return tables::leaf_bytes[(leaf << tables::kLeafShift) | (c & kLeafMask)];
}

}  // namespace

Category category(char32_t c) { return static_cast<Category>(properties(c) & tables::kCategoryMask); }
bool is_grapheme_extend(char32_t c) { return (properties(c) & tables::kGraphemeExtendBit) != 0; }
bool is_wide(char32_t c) { return (properties(c) & tables::kWideBit) != 0; }
std::string_view version() { return tables::unicode_version; }

}  // namespace cli::unicode
