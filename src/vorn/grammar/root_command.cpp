#include "vorn/grammar/root_command.hpp"

#include "cli/record/grammar.hpp"

namespace vorn {

cli::Command& Commands::add_subcommands(cli::Command& root) { return cli::record::add_subcommands<Commands>(root); }

cli::Command& LiveCommands::add_subcommands(cli::Command& live) {
  return cli::record::add_subcommands<LiveCommands>(live);
}

cli::Command build_root_command(cli::Command::allocator_type alloc) { return cli::record::build_command<Cli>(alloc); }

bool is_known_subcommand(std::string_view name) { return cli::record::is_subcommand_of<Commands>(name); }

}  // namespace vorn
