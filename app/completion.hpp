#pragma once
// Shell completion, served by vorn itself through an environment variable.

#include <optional>

#include "cli/terminal/terminal.hpp"

// With vorn::completion_variable unset or empty, nothing (vorn runs as usual).
// Set to a shell's name: with no arguments, prints that shell's registration
// script; with "-- INDEX WORDS...", the candidates for the word at INDEX.
// Returns the exit status.
std::optional<int> serve_completion(int argc, char** argv, const cli::Environment& environment);
