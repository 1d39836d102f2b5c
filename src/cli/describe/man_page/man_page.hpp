#pragma once
/// @file
/// The manual page of a tool, written from its command tree: a section 1 page
/// in roff with the man(7) macros, with a synopsis, every command and option as
/// help shows them (hidden ones and aliases left out, the entries the engine
/// adds put in), and the sections the tool supplies. Every text from the tree
/// is escaped so that no help text can start a roff request or escape.

#include <string>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/declare/tool_info.hpp"

namespace cli {

/// One item of a list section: an exit status, a variable, an example line.
struct ManItem {
  std::string term{};  ///< what the item is about: "2", "NO_COLOR", a command line
  std::string text{};  ///< what it means or does, one or more sentences
};

/// What the page says beyond the command tree.
struct ManPageInfo {
  /// The tool's name (the word users type), its about line (the page's NAME
  /// and DESCRIPTION) and version (the page's header and VERSION).
  ToolInfo tool{};
  /// The environment variable through which the program serves shell
  /// completion (COMPLETION section); empty for none.
  std::string completion_variable{};
  std::string date{};                    ///< of the page, e.g. "2026-12-20"
  std::vector<ManItem> exit_statuses{};  ///< EXIT STATUS: the status, and when it is given
  std::vector<ManItem> environment{};    ///< ENVIRONMENT: the variable, and what it does
  std::vector<ManItem> examples{};       ///< EXAMPLES: a command line, and what it does
};

/// The manual page of the tree under `root`, with the program's name (not the
/// root's) and the sections of `info`.
[[nodiscard]] std::string man_page(const Command& root, const ManPageInfo& info);

}  // namespace cli
