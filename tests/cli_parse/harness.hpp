#pragma once
// Hands the registry's cases to GoogleTest.

#include <span>
#include <string_view>

namespace cli_parse {

inline constexpr const char* suite_name = "cli_parse";

// Registers, in registry order, every case that `name_words` selects.
void register_cases(std::span<const std::string_view> name_words);

}  // namespace cli_parse
