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
// - a global argument of a command above is read as the command's own where
//   the current command has no argument of that name; a negation (`--no-x`)
//   sets its flag false;
// - a named argument given twice is a conflict, unless it is counted (each
//   occurrence adds one), collected (each value kept, split at its
//   delimiter) or last-wins (the later replaces the earlier); a flag or
//   counter given a value is an unexpected value; a missing value, a value
//   not among the possible values, a number that is not strict decimal (one
//   '+', and for the signed kinds one '-', allowed), a floating number that
//   is not finite decimal, a number past its kind's limits or its range, and
//   an empty path are invalid values; a text that is not UTF-8 is invalid
//   UTF-8; after an option of a signed or floating kind a word shaped like a
//   negative number is its value;
// - a positional list stays the next positional, so options and
//   subcommand names are still read among its values;
// - after the words, level by level from the root: a command that wants
//   words and has none shows its help; then declared conflicts and groups of
//   at most one (among the arguments the command line gave); then the
//   environment for every argument not given that names a variable set and
//   not empty (a flag reads 1/true/yes/on and 0/false/no/off), required-unless and needs
//   (the environment counting as given); required arguments and groups, a
//   missing required subcommand; then the first conditional default that
//   holds, the default, and false for every flag not given.
// - with config files (ConfigInput, which the caller's model of the files
//   works out): after the words, a file that is refused is the parse's
//   error; then at each level, after its conflicts and groups of at most
//   one, every argument the command line did not give takes the values of
//   the nearest setting of it, which count as given (for requirements, needs
//   and conditions) and which a variable set and not empty replaces.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "engine_model/drawn_grammar.hpp"

namespace engine_model {

// The values of one command level: each argument's values, by id, in
// declaration order; numbers in decimal, flags as "true" or "false".
// F64 values are written with "%.17g".
struct LevelValues {
  std::string command;  // the primary name; the root's for level 0
  std::vector<std::pair<std::string, std::vector<std::string>>> values;
  std::vector<Source> sources;      // where each argument's values came from, in the same order
  std::vector<std::string> places;  // for a value from a config file its setting's place; else empty
};

// What the config files give, as the caller's model of them reads them.
struct ConfigSetting {
  std::vector<std::string> path;    // the subcommands' primary names from the root
  std::string id;                   // the argument's
  std::vector<std::string> values;  // written as LevelValues writes them
  std::string place;                // "file:line:column"
};
struct ConfigInput {
  std::optional<cli::ErrorKind> refused;  // none: every file reads
  std::vector<ConfigSetting> settings;    // the nearest file's first
};

struct Prediction {
  std::optional<cli::ErrorKind> error;  // none: a parse that succeeds
  std::vector<LevelValues> levels;      // on success, root first
  std::vector<std::string> looked_up;   // the environment variables read, in order
  bool config_refused = false;          // the error is ConfigInput::refused
  // Where a reading of the words stopped: the word's index, the command's
  // depth, and whether in a `help` chain (whose error is at a later word).
  std::size_t stopped_at = 0;
  std::size_t stopped_depth = 0;
  bool in_help_chain = false;
};

[[nodiscard]] Prediction predict(const DrawnCommand& root, std::span<const std::string> words,
                                 const Environment& environment = {}, const ConfigInput* config = nullptr);

// Whether `arg` takes `word` as a value (its possible values, kind and
// range), and the value written as LevelValues writes it.
[[nodiscard]] bool accepts(const DrawnArg& arg, std::string_view word, std::string& canonical);

}  // namespace engine_model
