#pragma once
// The entries every command gets without declaring them: -h/--help, on the
// root -V/--version, and a `help` subcommand where there are subcommands.
// The parser, the help output and the completion generators share these.

#include <string_view>

namespace cli::generated {

inline constexpr std::string_view help_long = "help";
inline constexpr char help_short = 'h';
inline constexpr std::string_view help_text = "Print help";

inline constexpr std::string_view version_long = "version";
inline constexpr char version_short = 'V';
inline constexpr std::string_view version_text = "Print version";

inline constexpr std::string_view help_subcommand = "help";
inline constexpr std::string_view help_subcommand_text = "Print this message or the help of the given subcommand(s)";

// How the help marks an argument's default: "[default: listen]". Wrapping
// keeps the label and its value on one line.
inline constexpr std::string_view default_label = "[default:";

}  // namespace cli::generated
