#pragma once
/// @file
/// The vorn command line as a command tree, declared from the records.

#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/declare/tool_info.hpp"
#include "vorn/model/command_records.hpp"

namespace vorn {

/// The program's name: the root command's, and the one usage lines show when
/// the argument vector has no program name.
inline constexpr std::string_view tool_name = Cli::tool.name;
/// The root command's about text, first on its help page.
inline constexpr std::string_view tool_about = Cli::tool.about;
/// The root command's version, as the version line shows it.
inline constexpr std::string_view tool_version = Cli::tool.version;
/// All three, for the entry, the man page and the MCP server.
inline constexpr cli::ToolInfo tool_info{.name = tool_name, .about = tool_about, .version = tool_version};
/// Set to a shell's name, it makes vorn serve completion (see cli/serve/completion/shell_completion.hpp).
inline constexpr std::string_view completion_variable = "VORN_COMPLETE";
/// Set to "json", vorn prints the record, or the error, as JSON. cli::run_tool reads each of these
/// variables by the name it derives from tool_name; these constants name them for the manual.
inline constexpr std::string_view output_variable = "VORN_OUTPUT";
/// Set to "json" or "tools", vorn prints its grammar, or its tools, as JSON.
inline constexpr std::string_view describe_variable = "VORN_DESCRIBE";
/// Set to "json", vorn reads a tool call on standard input and parses the command line it stands for.
inline constexpr std::string_view call_variable = "VORN_CALL";

/// A new, complete root command. Its vectors draw from `alloc`.
[[nodiscard]] cli::Command build_root_command(cli::Command::allocator_type alloc = {});

/// True exactly for the primary names of the top-level subcommands.
[[nodiscard]] bool is_known_subcommand(std::string_view name);

}  // namespace vorn
