#pragma once
// A command tree as its user sees it, for writing the manual. Internal to the
// engine: tools call cli::man_page (man_page.hpp).
//
// Hidden subcommands and aliases are left out. The entries that the
// engine adds to every tree are put in: `-h/--help` on every command,
// `-V/--version` on a root that has a version, and a `help` subcommand on every
// command that has subcommands.

#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"

namespace cli::detail {

// One possible value of an argument, and what it means (may be empty).
struct ChoiceView {
  std::string value;
  std::string help;
};

struct OptionView {
  std::string long_name;  // without "--"; may be empty when there is a short name
  char short_name = '\0';
  std::string negation;             // without "--": "no-color"; empty when the flag has none
  std::string value_name;           // empty for a flag and a counter
  bool repeated = false;            // takes a value each time it is given, or a delimited list
  std::string help;                 // with its default value and range, as the help output shows them
  std::vector<ChoiceView> choices;  // listed apart from the help

  [[nodiscard]] bool takes_value() const { return !value_name.empty(); }
  // What a user types: "-m" and "--message", the short form first; one of them when the other is missing;
  // the negation last.
  [[nodiscard]] std::vector<std::string> spellings() const;
};

struct PositionalView {
  std::string value_name;
  bool required = false;
  bool trailing = false;  // one or more values
  std::string help;
  std::vector<ChoiceView> choices;
};

struct CommandView {
  std::string name;
  std::vector<std::string> words;  // from the root: {"vorn", "live", "start"}
  std::string about;
  std::vector<OptionView> options;  // declared ones first, then help and version
  std::vector<PositionalView> positionals;
  std::vector<CommandView> subcommands;  // visible ones in declaration order, the help subcommand last
  bool is_help = false;                  // the added `help` subcommand: its words name sibling subcommands
  bool has_declared_options = false;     // named arguments besides the added ones
  bool requires_subcommand = false;      // nothing but help without a subcommand

  [[nodiscard]] std::string path() const;  // the words joined by spaces
  [[nodiscard]] bool has_subcommands() const { return !subcommands.empty(); }
};

// The root's name in the view is `program_name`: the name users type.
[[nodiscard]] CommandView view_of(const cli::Command& root, const std::string& program_name);

// Every command of the tree in depth-first order, the root first (help subcommands included).
[[nodiscard]] std::vector<const CommandView*> all_commands(const CommandView& root);

}  // namespace cli::detail
