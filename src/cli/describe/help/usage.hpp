#pragma once
/// @file
/// The usage line of a command, kept as its words so that it can be laid out
/// at any width: "Usage: vorn poll [OPTIONS] <ID> [MODE]".

#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/describe/help/render_options.hpp"

namespace cli {

/// A command's usage line as its words.
struct Usage {
  /// The words after "Usage:": the command as typed ("vorn", "live", "start"),
  /// then "[OPTIONS]", the positionals and "<COMMAND>" or "[COMMAND]".
  std::vector<std::string> words;
};

/// The usage line of `command`; `command_path` names the command as typed,
/// its words separated by blanks.
[[nodiscard]] Usage usage_of(const Command& command, std::string_view command_path);

/// One line, or at a width several: words that do not fit move to a new line
/// indented under the first word after "Usage:". A word wider than the line
/// stands alone and is not cut. No line feed at the end.
[[nodiscard]] std::string layout_usage(const Usage& usage, const RenderOptions& options);
/// The same, appended to `out`.
void append_usage(std::string& out, const Usage& usage, const RenderOptions& options);

}  // namespace cli
