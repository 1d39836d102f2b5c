#pragma once
// How a word's shape decides the way it is read.

#include <string_view>

namespace cli {

// A word that would be read as an option or flag rather than as a value: "-x",
// "--x", "--"; a lone "-" is a value.
[[nodiscard]] constexpr bool looks_like_option(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

}  // namespace cli
