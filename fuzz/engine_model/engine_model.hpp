#pragma once
// A second reading of a command line against a drawn grammar (drawn_grammar.hpp),
// by the engine's documented rules, sharing no code with the engine's reader:
//
// - words are read left to right; the first that fails ends the parse;
// - `--name` and `--name=value` (split at the first '=') name an option or
//   flag of the command being read; `-abc` is a cluster of short names,
//   flags read one after another until an option, which takes the rest of
//   the word (after one '=') or else the next word; an option takes the next
//   word only when it does not look like an option (two or more characters
//   starting with '-'); `--` ends the options of its command; a lone `-` is
//   a value;
// - `-h`/`--help` show help anywhere, `-V`/`--version` the version on a
//   root that has one; a built-in name given a value is an unexpected value;
// - on a command with subcommands a word names one (by name or alias), or
//   starts a `help` chain, or else fills the next positional, or else is an
//   unknown subcommand; other words fill the positionals in order, a
//   trailing list takes every word after its first;
// - a named argument given twice is a conflict; a flag given a value is an
//   unexpected value; a missing value, a number that is not strict decimal
//   (one '+' allowed) or too large, and an empty path are invalid values; a
//   text that is not UTF-8 is invalid UTF-8;
// - after the words, level by level from the root: a command that wants
//   words and has none shows its help; then declared conflicts and groups of
//   at most one, required arguments and groups, a missing required
//   subcommand; then defaults, and false for every flag not given.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/error/error.hpp"
#include "engine_model/drawn_grammar.hpp"

namespace engine_model {

// The values of one command level: each argument's values, by id, in
// declaration order; numbers in decimal, flags as "true" or "false".
struct LevelValues {
  std::string command;  // the primary name; the root's for level 0
  std::vector<std::pair<std::string, std::vector<std::string>>> values;
};

struct Prediction {
  std::optional<cli::ErrorKind> error;  // none: a parse that succeeds
  std::vector<LevelValues> levels;      // on success, root first
};

[[nodiscard]] Prediction predict(const CommandSpec& root, std::span<const std::string> words);

}  // namespace engine_model
