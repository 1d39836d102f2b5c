#pragma once
// Shell completion scripts and a man page, written from a command tree.
//
// Each writer walks the tree it is given and knows nothing of any particular
// program: the caller names the program and gives its about and version.

#include <string>

#include "cli/command.hpp"

namespace cligen {

struct ProgramInfo {
  std::string name;     // the word users type; also the name of the completion functions
  std::string about;    // one line, for the man page's NAME and DESCRIPTION
  std::string version;  // for the man page's header and VERSION
};

// A script to source in bash (or to drop into bash-completion's completions folder).
[[nodiscard]] std::string bash_completion(const cli::Command& root, const ProgramInfo& program);
// An autoloadable `_<name>` for zsh's fpath; it also works when sourced after compinit.
[[nodiscard]] std::string zsh_completion(const cli::Command& root, const ProgramInfo& program);
// A script of `complete` commands for fish (vendor_completions.d or sourced).
[[nodiscard]] std::string fish_completion(const cli::Command& root, const ProgramInfo& program);
// A section 1 manual page in roff with man(7) macros.
[[nodiscard]] std::string man_page(const cli::Command& root, const ProgramInfo& program);

}  // namespace cligen
