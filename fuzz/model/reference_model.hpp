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
//
// And for an outcome that is not a record, what it shows besides its kind:
//
// - an error carries the usage line of the command where it arose: the level
//   being read, or for `help WORDS...` the command named so far; an error
//   found after the words, that of its level; `vorn --`, that of the root;
// - a help display shows the page of the level it was asked at, of the
//   command a `help` chain names (`help` in the chain adds nothing), or of
//   the `help` subcommand itself for `help ... --help`;
// - the message quotes the word that stopped the parse as typed, a long
//   option without its `=value`, a short one as `-` and its character; it
//   names arguments by display name: a conflict the later one first, a
//   repeat the option repeated, a missing value or a rejected one the
//   argument that wanted it; it lists the missing required arguments;
// - the version display is the line "vorn VERSION".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "vorn/model/command_records.hpp"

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

  // For an error: the command whose usage line it carries, or whose help
  // page is shown, by its names after the program ({"live", "start"}; the
  // root is {}); `help --help` ends in "help". Not for the version display.
  std::vector<std::string> command_path;
  // How many words the program name makes at the start of a usage line: the
  // words of the last part of its path split at blanks, or the tool's name
  // alone when that part is empty. Escaping keeps blanks and adds none.
  std::size_t program_words = 1;
  // What the message quotes, in order: the typed words as typed, and
  // arguments by display name.
  std::vector<std::string> quoted;
  // MissingRequiredArgument: the display names of the arguments not given,
  // in declared order.
  std::vector<std::string> missing;
  // DisplayVersion: the text shown.
  std::string version_line;
};

[[nodiscard]] Prediction predict(std::span<const std::string> words);

// "Poll.timeout", "variant": the fields in which two records differ.
[[nodiscard]] std::vector<std::string> field_differences(const vorn::Commands& expected, const vorn::Commands& actual);

}  // namespace vorn_model
