#pragma once
// A reference model of what a vorn command line must yield, for the fuzzer
// and its tests: the outcome kind (a record, help, version or which error)
// and, for a record, every field. It reads the words against the table of
// grammar_table.hpp by the reading rules of the command line:
//
// - words are read left to right; the first that fails ends the parse;
// - `--name` / `--name=value` name an option or flag of the current command,
//   `-m` / `-mvalue` / `-m=value` a short one; an option takes its value from
//   the rest of its word or else from the next word, unless that one looks
//   like an option (`-` followed by anything);
// - `-h`/`--help` show the current command's help, `-V`/`--version` (root
//   only) the version; `help WORDS...` shows the help of the command named;
// - on a command with subcommands a word names one (an alias names its
//   primary); other words fill the positionals in order; a list takes every
//   word after its first; `--` makes every later word a positional;
// - a flag is true exactly when given; an option or flag given twice fails;
// - after the words: nothing after a command that wants something shows its
//   help; then declared conflicts, then missing required positionals, then a
//   missing subcommand; the rest get their defaults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/error/error.hpp"
#include "vorn/model/records.hpp"

namespace vorn_model {

// How the model read one word of the vector.
enum class Role : std::uint8_t {
  Program,        // the first word
  Subcommand,     // names a subcommand (by name or alias)
  EndOfOptions,   // `--`
  NamedAttached,  // `--name=value`, `-mvalue`, `-m=value`
  NamedAlone,     // an option whose value is the next word
  NamedValue,     // that next word
  Flag,           // `--flag`
  Positional,     // fills a positional, or the first word of a list
  ListItem,       // a later word of a list
  Unread,         // at or after the word that ended the parse
};

struct CommandRow;

struct WordRole {
  Role role = Role::Unread;
  std::size_t level = 0;                // 0 the root, 1 a top subcommand, 2 a live subcommand
  const CommandRow* command = nullptr;  // for a Subcommand: the one it names
};

struct Prediction {
  // A record, or else the kind of error (help and version displays included).
  std::optional<vorn::Commands> record;
  cli::ErrorKind error_kind = cli::ErrorKind::UnknownSubcommand;
  std::vector<WordRole> roles;  // one per word
};

[[nodiscard]] Prediction predict(std::span<const std::string> words);

// "Poll.timeout", "variant": the fields in which two records differ.
[[nodiscard]] std::vector<std::string> field_differences(const vorn::Commands& expected, const vorn::Commands& actual);

}  // namespace vorn_model
