#pragma once
/// @file
/// How many columns a text takes on a terminal.

#include <cstddef>
#include <string_view>

namespace cli {

/// Columns a text takes on a terminal: wide characters count two, combining
/// marks none, everything else one (not bytes); a byte of ill-formed UTF-8
/// counts one.
[[nodiscard]] std::size_t display_width(std::string_view text);

}  // namespace cli
