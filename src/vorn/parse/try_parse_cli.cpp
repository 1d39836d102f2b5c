#include "vorn/parse/try_parse_cli.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

#include "cli/base/platform/thread_block.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/parse/read/arena_resource.hpp"
#include "cli/parse/read/parse.hpp"
#include "vorn/grammar/root_command.hpp"

namespace vorn {

namespace {

// The rarer outcomes are made out of line: their error values (and the
// second grammar) would otherwise take room in the frame of every parse.
[[gnu::noinline]] cli::Result<Cli, cli::Error> failed(cli::Result<cli::Matches, cli::Error>&& matches) {
  return cli::Result<Cli, cli::Error>(std::move(matches));
}

[[gnu::noinline]] cli::Result<Cli, cli::Error> missing_subcommand() {
  return cli::Unexpected(cli::errors::missing_subcommand());
}

// Conversion errors are plain messages: show them as the parser's own errors
// are shown, against the root command.
[[gnu::noinline]] void place_against_root(cli::Error& error, std::span<const std::string> args,
                                          const cli::RenderOptions& options, std::pmr::memory_resource* memory) {
  const cli::Command root = build_root_command(memory);
  cli::place_at_root(error, root, args, options);
}

// Room for the grammar (7.2 KiB), the matches of a short command line (1 to
// 1.6 KiB) and the second grammar a conversion error is shown against; more
// spills over to the heap. Not on the stack, which a program started with a
// small one (32 KiB, of which the environment and address randomisation may
// take half) cannot spare, but a block of each thread's own: parses on other
// threads share nothing with it, and after a thread's first parse building
// the grammar costs no heap allocation.
constexpr std::size_t arena_bytes = std::size_t{16} * 1024;
struct ArenaBlock {
  alignas(std::max_align_t) std::array<std::byte, arena_bytes> bytes;
};
// Made at a thread's first parse, given back when the thread ends
// (cli/base/platform/thread_block.hpp says how, on each system).
ArenaBlock& this_threads_block() { return cli::platform::this_threads_block<ArenaBlock>(); }

cli::Result<Cli, cli::Error> parse_in_arena(std::span<const std::string> args, const cli::RenderOptions& options) {
  // The grammar and the matches live only for this call: the arena gives the
  // block back, and what spilled over, when it ends. A parse does not start
  // another on its thread, so the block is never in use twice.
  ArenaBlock& block = this_threads_block();
  cli::detail::ArenaResource arena(block.bytes.data(), block.bytes.size());

  // The grammar is made in the arena and never destroyed: everything it owns
  // draws from the arena (its texts and argument lists are constants), so
  // the arena gives it all back at once, and no walk of the tree's
  // destructors is needed. A heap allocation it held would show as a leak
  // under LeakSanitizer (the asan preset).
  alignas(cli::Command) std::array<std::byte, sizeof(cli::Command)> grammar;
  const cli::Command& root = *new (grammar.data()) cli::Command(build_root_command(&arena));
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, args, options, &arena);
  if (!matches) return failed(std::move(matches));

  cli::Result<Cli, cli::Error> cli = Cli::from_matches(*matches);
  if (cli && cli->command) return cli;
  // `vorn --` gets past the parser without a subcommand; a Cli without a
  // command is never handed out, because callers act on the command.
  if (cli) cli = missing_subcommand();
  place_against_root(cli.error(), args, options, &arena);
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
    const std::size_t count = argc > 0 && argv != nullptr ? static_cast<std::size_t>(argc) : 0;
    args = cli::command_line_words(std::span<const char* const>(argv, count));
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
  return try_parse_cli(args, options);
}

}  // namespace vorn
