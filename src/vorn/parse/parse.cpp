#include "vorn/parse/parse.hpp"

#include <memory_resource>
#include <new>
#include <vector>

#include "cli/error/catalogue.hpp"
#include "cli/output/program_name.hpp"
#include "cli/read/parse.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/parse/parse_arena.hpp"

namespace vorn {

namespace {

// The rarer outcomes are made out of line: their error values (and the
// second grammar) would otherwise take room in the frame of every parse.
[[gnu::noinline]] cli::Result<Cli, cli::Error> failed(cli::Error&& error) { return cli::Unexpected(std::move(error)); }

[[gnu::noinline]] cli::Result<Cli, cli::Error> missing_subcommand() {
  return cli::Unexpected(cli::errors::missing_subcommand());
}

// Conversion errors are plain messages: show them as the parser's own errors
// are shown, against the root command.
[[gnu::noinline]] void place_against_root(cli::Error& error, std::span<const std::string> args,
                                          const cli::RenderOptions& options, std::pmr::memory_resource* memory) {
  const cli::Command root = build_root_command(memory);
  error.at(root, cli::shown_program_name(args, tool_name), options);
}

cli::Result<Cli, cli::Error> parse_in_arena(std::span<const std::string> args, const cli::RenderOptions& options) {
  // The grammar and the matches live only for this call.
  ParseArena arena;

  const cli::Command root = build_root_command(arena.resource());
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, args, options, arena.resource());
  if (!matches) return failed(std::move(matches.error()));

  cli::Result<Cli, cli::Error> cli = Cli::from_matches(*matches);
  if (cli && cli->command) return cli;
  // `vorn --` gets past the parser without a subcommand; a Cli without a
  // command is never handed out, because callers act on the command.
  if (cli) cli = missing_subcommand();
  place_against_root(cli.error(), args, options, arena.resource());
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
