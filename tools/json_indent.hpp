#pragma once
// Compact JSON laid out for people: one member or item a line, two blanks a
// level. For generated files that are committed and read in reviews.

#include <string>
#include <string_view>

namespace cligen {

[[nodiscard]] std::string indented_json(std::string_view compact);

}  // namespace cligen
