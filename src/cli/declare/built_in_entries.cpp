/*
 * Decides which generated entries a command gets, and builds the generated help subcommand as an
 * ordinary Command so it needs no special layout.
 */
#include "cli/declare/built_in_entries.hpp"

#include "cli/declare/command.hpp"

namespace cli {

Command help_subcommand_declaration() {
  // Static because borrow_args() keeps only a view of it, which the returned command still uses.
  static constexpr Arg args[] = {
      Arg::positional("command", "COMMAND").with_trailing().with_help("The subcommand whose help to print"),
  };
  Command help(built_in::help_subcommand);
  help.with_about(built_in::help_subcommand_text).borrow_args(args);
  return help;
}

BuiltInEntries built_in_entries(const Command& command, std::size_t depth) {
  BuiltInEntries entries;
  entries.version_option = depth == 0 && command.version().has_value();
  // A declared `help` subcommand takes the word.
  entries.help_subcommand = command.has_subcommands() && command.find_subcommand(built_in::help_subcommand) == nullptr;
  return entries;
}

}  // namespace cli
