#pragma once
// A command tree as its user sees it, for writing completions and manuals.
//
// Hidden subcommands are left out and aliases are kept only as extra names
// that reach a command, never as entries of their own. The entries that the
// engine adds to every tree are put in: `-h/--help` on every command,
// `-V/--version` on a root that has a version, and a `help` subcommand on every
// command that has subcommands.

#include <string>
#include <string_view>
#include <vector>

#include "cli/command.hpp"

namespace cligen {

struct OptionView {
  std::string long_name;  // without "--"; may be empty when there is a short name
  char short_name = '\0';
  std::string value_name;  // empty for a flag
  bool completes_files = false;
  bool ends_parse = false;  // help and version: shown at once, whatever else is on the line
  std::string help;         // with its default value, as the help output shows it

  [[nodiscard]] bool takes_value() const { return !value_name.empty(); }
  // What a user types: "-m" and "--message", the short form first; one of them when the other is missing.
  [[nodiscard]] std::vector<std::string> spellings() const;
};

struct PositionalView {
  std::string value_name;
  bool required = false;
  bool trailing = false;
  std::string help;
};

struct CommandView {
  std::string name;
  std::vector<std::string> words;  // from the root: {"vorn", "live", "start"}
  std::string about;
  std::vector<std::string> aliases;
  std::vector<OptionView> options;  // declared ones first, then help and version
  std::vector<PositionalView> positionals;
  std::vector<CommandView> subcommands;  // visible ones in declaration order, the help subcommand last
  bool is_help = false;                  // the added `help` subcommand: its words name sibling subcommands
  bool has_declared_options = false;     // named arguments besides the added ones
  bool requires_subcommand = false;      // nothing but help without a subcommand

  [[nodiscard]] std::string path() const;                      // the words joined by spaces
  [[nodiscard]] std::vector<std::string> typed_names() const;  // the name, then the aliases
  // The subcommands a `help` at this level can name: every visible one except `help` itself.
  [[nodiscard]] std::vector<const CommandView*> help_targets() const;
  [[nodiscard]] bool has_subcommands() const { return !subcommands.empty(); }
};

// "vorn live" and "start" give "vorn live start": the key by which the scripts look a word up under a command.
[[nodiscard]] std::string joined(const std::string& path, std::string_view word);

// The root's name in the view is `program_name`: the name users type.
[[nodiscard]] CommandView view_of(const cli::Command& root, const std::string& program_name);

// Every command of the tree in depth-first order, the root first (help subcommands included).
[[nodiscard]] std::vector<const CommandView*> all_commands(const CommandView& root);

}  // namespace cligen
