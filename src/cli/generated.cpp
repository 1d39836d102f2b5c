#include "cli/generated.hpp"

#include "cli/command.hpp"

namespace cli {

GeneratedEntries generated_entries(const Command& command, std::size_t depth) {
  GeneratedEntries entries;
  entries.version_option = depth == 0 && command.version().has_value();
  // A declared `help` subcommand takes the word.
  entries.help_subcommand = command.has_subcommands() && command.find_subcommand(generated::help_subcommand) == nullptr;
  return entries;
}

}  // namespace cli
