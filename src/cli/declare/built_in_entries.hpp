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

/// The names and help texts of the built-in entries.
namespace built_in {

/// The help option's long name (`--help`).
inline constexpr std::string_view help_long = "help";
/// Its short name (`-h`).
inline constexpr char help_short = 'h';
/// Its help text.
inline constexpr std::string_view help_option_text = "Print help";

/// The version option's long name (`--version`).
inline constexpr std::string_view version_long = "version";
/// Its short name (`-V`).
inline constexpr char version_short = 'V';
/// Its help text.
inline constexpr std::string_view version_text = "Print version";

/// The help subcommand's name.
inline constexpr std::string_view help_subcommand = "help";
/// The help subcommand's about text.
inline constexpr std::string_view help_subcommand_text = "Print this message or the help of the given subcommand(s)";

}  // namespace built_in

/// Which built-in entries a command has (built_in_entries()).
struct BuiltInEntries {
  /// Whether it has -h/--help.
  bool help_option = true;
  /// Whether it has -V/--version.
  bool version_option = false;
  /// Whether it has the `help` subcommand.
  bool help_subcommand = false;
};

/// The generated help subcommand written as a declaration, so that its own
/// help (`help --help`) is laid out like any other command's.
[[nodiscard]] Command help_subcommand_declaration();

/// Which generated entries `command` has where it stands in its tree; depth 0
/// is the root. Only the root offers the version: it is the program's, not a
/// subcommand's.
[[nodiscard]] BuiltInEntries built_in_entries(const Command& command, std::size_t depth);

}  // namespace cli
