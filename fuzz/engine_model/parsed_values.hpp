#pragma once
// What a parse found under a drawn argument, in the model's terms: its
// values written as the model writes them, and their source.

#include <string>
#include <vector>

#include "cli/parse/values/matches.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "engine_model/engine_model.hpp"

namespace engine_model {

// A real number as the model writes one: the shortest text that reads back
// to it in every case ("%.17g").
[[nodiscard]] std::string real_word(double value);

// The values the parse found under `arg` (taking them from `matches`),
// written as the model writes them.
[[nodiscard]] std::vector<std::string> parsed_values(cli::Matches& matches, const DrawnArg& arg);

// The model's name for a value's source.
[[nodiscard]] Source source_of(cli::ValueSource source);

}  // namespace engine_model
