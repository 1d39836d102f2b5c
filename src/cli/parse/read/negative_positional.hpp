#pragma once
// Whether a word that the lexer reads as a short cluster ("-3", "-2.5") is
// instead a value of the next positional: the one rule that the reader and
// completion share for it. Internal to the engine.

#include <string_view>

#include "cli/parse/read/level.hpp"

namespace cli::detail {

// `word` is a negative number, the next positional of `level` is of a signed
// or floating kind, and `level`'s command declares no short option named by
// the character after the '-'. The caller still rules out a global short
// option of a level above of that name.
[[nodiscard]] bool fills_signed_positional(const Level& level, std::string_view word);

}  // namespace cli::detail
