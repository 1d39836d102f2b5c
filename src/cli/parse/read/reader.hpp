#pragma once
// The reader's state where the words before a cursor end, for completion:
// the same reader as parse() runs, stopped short of the checks that more
// words could satisfy. Internal to the engine.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// The command that the words after `help` name so far.
struct HelpTarget {
  const Command* command = nullptr;
  std::size_t depth = 0;
  std::string path;  // "toy live start", as its help would show it
  // The global arguments of every command above it, the levels read and the
  // commands the chain named, which its help lists as a direct --help would.
  std::vector<const Arg*> globals;
};

// A level above the one the words stand in: its command, and per argument
// whether the words gave it, to tell which of its globals may still be given.
struct LevelAbove {
  const Command* command = nullptr;
  std::vector<bool> given;
};

struct CursorState {
  Level level;                          // the level the words stand in: the deepest one
  std::size_t depth = 0;                // of that level; the root is 0
  const Arg* awaiting_value = nullptr;  // an option whose value is the word under the cursor
  std::optional<HelpTarget> help;       // in a `help` chain: the word under the cursor names a subcommand of it
  std::vector<LevelAbove> above;        // the levels above it, the root first
};

// `words` holds the program name and then the words before the cursor. The
// error is the one the parse would stop with at a word it refuses or that
// ends it (help, version); a missing value of the last word is no error but
// the state, and the whole-vector checks (required arguments, conflicts) are
// not made.
// At a root that reads response files, `words` are read through them first.
[[nodiscard]] Result<CursorState, Error> read_up_to_cursor(const Command& root, std::span<const std::string> words);
// The same for words whose response files are already read.
[[nodiscard]] Result<CursorState, Error> read_expanded_up_to_cursor(const Command& root,
                                                                    std::span<const std::string> words);

}  // namespace cli::detail
