#pragma once
// Help, usage and version texts of a command, and the layout of error texts.
// Generated entries (-h/--help, -V/--version on the root, the `help`
// subcommand of a command that has subcommands) are part of every output
// without being declared.

#include <optional>
#include <string>
#include <string_view>

#include "cli/command.hpp"
#include "cli/error.hpp"
#include "cli/options.hpp"

namespace cli {

// An argument's help text followed by " [default: ...]", unless the text
// already states that default.
std::string help_with_default(const Arg& arg);

// The full help page; `command_path` names the command as typed, e.g. "vorn live start",
// and `depth` says where it stands (0 for the root).
std::string render_help(const Command& command, std::string_view command_path, std::size_t depth,
                        const RenderOptions& options);

// "Usage: vorn poll [OPTIONS] <ID> [MODE]" without a line feed.
std::string render_usage(const Command& command, std::string_view command_path, const RenderOptions& options);

// The root command's declared name, a blank and its version, and a line feed: "vorn 1.11.15\n".
std::string render_version(const Command& root);

// The full text of a usage error: heading, message, tip, usage, hint.
std::string render_error(std::string_view message, const std::optional<std::string>& tip, const Command& command,
                         std::string_view command_path, const RenderOptions& options);

}  // namespace cli
