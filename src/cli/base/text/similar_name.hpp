#pragma once
/// @file
/// The name closest to a mistyped word, for "a similar ... exists" tips.

#include <optional>
#include <span>
#include <string_view>

namespace cli {

/// The candidate closest to `word` (Jaro similarity over code points), if one
/// is close enough to suggest; the first of equally close ones.
[[nodiscard]] std::optional<std::string_view> closest_match(std::string_view word,
                                                            std::span<const std::string_view> candidates);

}  // namespace cli
