#pragma once
// The vorn command tree as plain data, read off the records' own
// descriptions (command_records.hpp, schema.hpp): names, aliases, what each argument
// holds, which are required, their defaults and conflicts. The reference
// model reads command lines against this table; it shares no code with the
// grammar that the engine is given.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn_model {

enum class Kind : std::uint8_t { Text, Path, U64, U32, Flag, List };

struct ArgRow {
  std::string_view id;
  std::string_view long_name;  // empty for a positional
  std::string_view value_name;
  char short_name = '\0';
  Kind kind = Kind::Text;
  bool positional = false;
  bool required = false;
  std::optional<std::string_view> default_value;
  std::span<const std::string_view> conflicts;
};

struct CommandRow {
  std::string_view name;
  std::vector<std::string_view> aliases;
  bool hidden = false;
  std::vector<ArgRow> args;
  std::vector<CommandRow> subcommands;
  // `vorn` and `vorn live`: nothing after the name shows the help.
  bool empty_shows_help = false;
  // `vorn live`: a subcommand must follow.
  bool subcommand_required = false;
  // Only the root answers -V and --version.
  bool has_version = false;
  std::string_view version;

  [[nodiscard]] const CommandRow* find_subcommand(std::string_view word) const;
  [[nodiscard]] const ArgRow* find_long(std::string_view long_name) const;
  [[nodiscard]] const ArgRow* find_short(char c) const;
  [[nodiscard]] const ArgRow* positional(std::size_t rank) const;  // by rank from 0
  [[nodiscard]] const ArgRow* find_id(std::string_view id) const;
};

// The root `vorn` with its 29 subcommands, and `live` with its 15.
[[nodiscard]] const CommandRow& vorn_table();

// How messages name an argument: a positional by its value name in <> when
// it is required, else in [], a list with "..." after; a named one by
// `--long`, and ` <VALUE>` after it unless it is a flag.
[[nodiscard]] std::string display_name(const ArgRow& arg);

}  // namespace vorn_model
