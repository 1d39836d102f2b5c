#pragma once
/// @file
/// The entries a command gets without declaring them: -h/--help everywhere,
/// -V/--version on a root that has a version, and a `help` subcommand on a
/// command that has subcommands (unless it declares one of that name).
/// Everything that reads a command (the parser, help and usage, completion,
/// the man page, the definition checks) asks built_in_entries() which of
/// them a command has.

#include <cstddef>
#include <string_view>

namespace cli {

class Command;

namespace built_in {

inline constexpr std::string_view help_long = "help";
inline constexpr char help_short = 'h';
inline constexpr std::string_view help_text = "Print help";

inline constexpr std::string_view version_long = "version";
inline constexpr char version_short = 'V';
inline constexpr std::string_view version_text = "Print version";

inline constexpr std::string_view help_subcommand = "help";
inline constexpr std::string_view help_subcommand_text = "Print this message or the help of the given subcommand(s)";

}  // namespace built_in

struct BuiltInEntries {
  bool help_option = true;
  bool version_option = false;
  bool help_subcommand = false;
};

// The generated help subcommand written as a declaration, so that its own
// help (`help --help`) is laid out like any other command's.
[[nodiscard]] Command help_subcommand_declaration();

// Which generated entries `command` has where it stands in its tree; depth 0
// is the root. Only the root offers the version: it is the program's, not a
// subcommand's.
[[nodiscard]] BuiltInEntries built_in_entries(const Command& command, std::size_t depth);

}  // namespace cli
