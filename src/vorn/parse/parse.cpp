#include "vorn/parse/parse.hpp"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "cli/errors.hpp"
#include "cli/parser.hpp"
#include "vorn/grammar/grammar.hpp"

namespace vorn {

cli::Result<Cli, cli::Error> try_parse_cli(std::span<const std::string> args, const cli::RenderOptions& options) {
  // The grammar and the matches live only for this call. They draw from a
  // stack buffer, so building the grammar afresh costs no heap allocation;
  // a larger command line spills over to the heap.
  alignas(std::max_align_t) std::array<std::byte, std::size_t{32} * 1024> buffer;
  std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());

  const cli::Command root = build_root_command(&arena);
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, args, options, &arena);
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
    const cli::Command fresh_root = build_root_command(&arena);
    cli.error().at(fresh_root, cli::shown_program_name(args, tool_name), options);
  }
  return cli;
}

cli::Result<Cli, cli::Error> try_parse_cli(int argc, const char* const* argv, const cli::RenderOptions& options) {
  std::vector<std::string> args;
  args.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return try_parse_cli(args, options);
}

}  // namespace vorn
