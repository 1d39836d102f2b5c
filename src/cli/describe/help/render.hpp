#pragma once
/// @file
/// The texts a command shows, laid out in one call: its help page, its usage
/// line and the version line. (help_page.hpp and usage.hpp keep them as parts.)

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/describe/help/help_page.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/describe/help/usage.hpp"

namespace cli {

/// The full help page; `command_path` names the command as typed, e.g. "vorn live start",
/// and `depth` says where it stands (0 for the root).
[[nodiscard]] std::string render_help(const Command& command, std::string_view command_path, std::size_t depth,
                                      const RenderOptions& options);

/// "Usage: vorn poll [OPTIONS] <ID> [MODE]" without a line feed.
[[nodiscard]] std::string render_usage(const Command& command, std::string_view command_path,
                                       const RenderOptions& options);

/// The root command's declared name, a blank and its version, and a line feed: "vorn 1.11.15\n".
[[nodiscard]] std::string render_version(const Command& root);

}  // namespace cli
