/*
 * Builds the declaration of the implicit help subcommand and works out which undeclared entries a
 * command gets: the version option only at depth 0 with a version set, the help subcommand only
 * where subcommands exist.
 */
#include "cli/generated.hpp"

#include "cli/command.hpp"

namespace cli {

Command help_subcommand_declaration() {
  static constexpr Arg args[] = {
      Arg::positional("command", "COMMAND").with_trailing().with_help("The subcommand whose help to print"),
  };
  Command help(generated::help_subcommand);
  help.about(generated::help_subcommand_text).borrow_args(args);
  return help;
}

GeneratedEntries generated_entries(const Command& command, std::size_t depth) {
  GeneratedEntries entries;
  entries.version_option = depth == 0 && command.version().has_value();
  // A declared `help` subcommand takes the word.
  entries.help_subcommand = command.has_subcommands() && command.find_subcommand(generated::help_subcommand) == nullptr;
  return entries;
}

}  // namespace cli
