#pragma once
// The check of an argument with a fixed set of values. Internal to the engine.

#include <string_view>

#include "cli/declare/arg.hpp"
#include "cli/describe/error/error.hpp"

namespace cli::detail {

// Whether `word` is one of the argument's values, exactly as declared.
[[nodiscard]] bool is_choice(const Arg& arg, std::string_view word);
// The error for a word that is none of them, with the closest one as a tip.
[[nodiscard]] Error not_a_choice(const Arg& arg, std::string_view word);

}  // namespace cli::detail
