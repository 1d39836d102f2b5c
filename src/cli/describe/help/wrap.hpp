#pragma once
// Breaking a text into lines that fit a number of terminal columns.

#include <cstddef>
#include <string_view>
#include <vector>

namespace cli {

// The lines of `text`, each at most `width` columns (by display_width) where
// the words allow: lines break at blanks, a word wider than `width` stays
// whole on a line of its own, and a line feed in the text always breaks.
// `width` 0 breaks only at line feeds. No line has trailing blanks; the views
// point into `text`. A word equal to `label` (help's "[default:") stays on one
// line with the word after it: a label alone on a line reads badly.
[[nodiscard]] std::vector<std::string_view> wrap_lines(std::string_view text, std::size_t width,
                                                       std::string_view label = {});

}  // namespace cli
