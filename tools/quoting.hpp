#pragma once
// Quoting of arbitrary text for the languages the generators write.

#include <string>
#include <string_view>

namespace cligen {

// One word for sh, bash and zsh: single-quoted, a ' written as '\''.
[[nodiscard]] std::string sh_quoted(std::string_view text);
// One word for fish: single-quoted, with \ and ' escaped by a backslash.
[[nodiscard]] std::string fish_quoted(std::string_view text);
// Help text on one line: line breaks and tabs become spaces.
[[nodiscard]] std::string one_line(std::string_view text);
// A name usable as (part of) a shell function name: anything but letters, digits and _ becomes _.
[[nodiscard]] std::string function_name_part(std::string_view text);

}  // namespace cligen
