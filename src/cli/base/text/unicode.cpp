/*
 * Finds a code point's packed property byte through three table lookups; the property queries then
 * mask their own bits out of it.
 */
#include "cli/base/text/unicode.hpp"

#include "cli/base/text/unicode_tables.hpp"

namespace cli::unicode {
namespace {

unsigned properties(char32_t c) {
  // Past the last code point: the bits of an unassigned one, which are 0.
  if (c >= tables::code_point_limit) return 0;
  constexpr unsigned leaf_mask = (1U << tables::leaf_shift) - 1;
  constexpr unsigned middle_mask = (1U << tables::middle_shift) - 1;
  // The limit check above keeps this index within the 2176 entries of `middle_of`.
  const unsigned middle = tables::middle_of[c >> tables::top_shift];
  // Blocks lie end to end, so a shifted block number is its first entry: U+0301 takes
  // `middle_of[1]`, then entry 16 of that middle block, then byte 1 of the leaf.
  const unsigned leaf = tables::leaf_of[(middle << tables::middle_shift) | ((c >> tables::leaf_shift) & middle_mask)];
  return tables::leaf_bytes[(leaf << tables::leaf_shift) | (c & leaf_mask)];
}

}  // namespace

// The cast is unchecked: renumbering `Category` requires regenerated tables.
Category category(char32_t c) { return static_cast<Category>(properties(c) & tables::category_mask); }
bool is_grapheme_extend(char32_t c) { return (properties(c) & tables::grapheme_extend_bit) != 0; }
bool is_wide(char32_t c) { return (properties(c) & tables::wide_bit) != 0; }
std::string_view version() { return tables::unicode_version; }

}  // namespace cli::unicode
