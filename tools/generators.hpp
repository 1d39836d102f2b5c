#pragma once
// The man page, written from a command tree. The writer walks the tree it is
// given and knows nothing of any particular program: the caller names the
// program and gives its about and version. (Shell completion is served by the
// program itself: see cli/shell_completion.hpp.)

#include <string>
#include <vector>

#include "cli/declare/command.hpp"

namespace cligen {

// One item of a list section: an exit status, a variable, an example line.
struct ManItem {
  std::string term;
  std::string text;
};

struct ProgramInfo {
  std::string name;     // the word users type
  std::string about;    // one line, for the man page's NAME and DESCRIPTION
  std::string version;  // for the man page's header and VERSION
  // The environment variable through which the program serves shell completion; empty for none.
  std::string completion_variable;
  std::string date;                    // of the page, e.g. "2026-12-20"
  std::vector<ManItem> exit_statuses;  // EXIT STATUS: the status, and when it is given
  std::vector<ManItem> environment;    // ENVIRONMENT: the variable, and what it does
  std::vector<ManItem> examples;       // EXAMPLES: a command line, and what it does
};

// A section 1 manual page in roff with man(7) macros.
[[nodiscard]] std::string man_page(const cli::Command& root, const ProgramInfo& program);

}  // namespace cligen
