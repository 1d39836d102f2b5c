#include "vorn/parse/parse.hpp"

#include <new>
#include <vector>

#include "cli/error/catalogue.hpp"
#include "cli/output/program_name.hpp"
#include "cli/read/parse.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/parse/parse_arena.hpp"

namespace vorn {

namespace {

cli::Result<Cli, cli::Error> parse_in_arena(std::span<const std::string> args, const cli::RenderOptions& options) {
  // The grammar and the matches live only for this call.
  ParseArena arena;

  const cli::Command root = build_root_command(arena.resource());
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, args, options, arena.resource());
  if (!matches) return cli::Unexpected(std::move(matches.error()));

  cli::Result<Cli, cli::Error> cli = Cli::from_matches(*matches);
  // `vorn --` gets past the parser without a subcommand; a Cli without a
  // command is never handed out, because callers act on the command.
  if (cli && !cli->command) {
    cli = cli::Unexpected(cli::errors::missing_subcommand());
  }
  if (!cli) {
    // Conversion errors are plain messages: show them as the parser's own
    // errors are shown, against the root command.
    const cli::Command fresh_root = build_root_command(arena.resource());
    cli.error().at(fresh_root, cli::shown_program_name(args, tool_name), options);
  }
  return cli;
}

cli::Result<Cli, cli::Error> out_of_memory() { return cli::Unexpected(cli::errors::out_of_memory()); }

}  // namespace

cli::Result<Cli, cli::Error> try_parse_cli(std::span<const std::string> args, const cli::RenderOptions& options) {
  // A command line too large for the memory there is ends the parse like any
  // other failure; the stack has unwound and given back what it held.
  try {
    return parse_in_arena(args, options);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

cli::Result<Cli, cli::Error> try_parse_cli(int argc, const char* const* argv, const cli::RenderOptions& options) {
  std::vector<std::string> args;
  try {
    args.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
  return try_parse_cli(args, options);
}

}  // namespace vorn
