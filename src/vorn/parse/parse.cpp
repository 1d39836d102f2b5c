#include "vorn/parse/parse.hpp"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

#include "cli/error/catalogue.hpp"
#include "cli/read/parse.hpp"
#include "vorn/grammar/grammar.hpp"

namespace vorn {

namespace {

// Room for the grammar (7.2 KiB) and the matches of a short command line
// (1 to 1.6 KiB), and for the second grammar a conversion error is shown
// against; more spills over to the heap. Kept small so that a parse fits a
// thread with a small stack.
constexpr std::size_t kArenaBytesOnStack = std::size_t{16} * 1024;

cli::Result<Cli, cli::Error> parse_in_arena(std::span<const std::string> args, const cli::RenderOptions& options) {
  // The grammar and the matches live only for this call. They draw from a
  // stack buffer, so building the grammar afresh costs no heap allocation.
  alignas(std::max_align_t) std::array<std::byte, kArenaBytesOnStack> buffer;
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
    cli::place_at_root(cli.error(), fresh_root, args, options);
  }
  return cli;
}

// Named as the root is: the name fits std::string's inline buffer, so naming
// the error needs no memory either.
cli::Result<Cli, cli::Error> out_of_memory() {
  cli::Error error = cli::errors::out_of_memory();
  error.with_program(tool_name);
  return cli::Unexpected(std::move(error));
}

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
