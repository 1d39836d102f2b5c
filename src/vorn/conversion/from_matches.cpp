// From the parser's matches to the command records, by the engine's records
// layer (cli/record/conversion.hpp): each record is filled field by field in
// declaration order from the argument with the field's id; the first required
// field without a value ends the conversion.

#include "cli/record/conversion.hpp"

#include "cli/base/types/result.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/values/matches.hpp"
#include "vorn/model/command_records.hpp"

namespace vorn {

cli::Result<LiveCommands, cli::Error> LiveCommands::from_matches(cli::Matches& matches) {
  return cli::record::group_from_matches<LiveCommands>(matches);
}

cli::Result<Commands, cli::Error> Commands::from_matches(cli::Matches& matches) {
  return cli::record::group_from_matches<Commands>(matches);
}

cli::Result<Cli, cli::Error> Cli::from_matches(cli::Matches& matches) {
  return cli::record::from_matches<Cli>(matches);
}

}  // namespace vorn
