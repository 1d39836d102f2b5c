#pragma once
// Small text helpers shared by the parser and the output.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// A word typed by a user, in single quotes, safe to print on a terminal:
// escaped as append_escaped does (quotes and backslashes stay as typed), and
// cut after 200 bytes of what it shows, between characters, with "...".
[[nodiscard]] std::string quoted(std::string_view word);

// Columns a text takes on a terminal: wide characters count two, combining
// marks none, everything else one (not bytes).
[[nodiscard]] std::size_t display_width(std::string_view text);

// The candidate closest to `word`, if one is close enough to suggest.
[[nodiscard]] std::optional<std::string_view> closest_match(std::string_view word,
                                                            std::span<const std::string_view> candidates);

}  // namespace cli
