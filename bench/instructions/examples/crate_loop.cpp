// examples/crate per run: declaring the grammar, then the run cli::run_tool
// makes of it (cli::matches_run: the words of argv, the parse, and the
// handler, which reads the matches and forms the line crate prints), without
// writing the line. See example_loop.hpp.

#define main crate_main                 // the example's own main is left unused
#include "../../../examples/crate.cpp"  // NOLINT(bugprone-suspicious-include): the example itself, main renamed
#undef main

#include "example_loop.hpp"

namespace bench {

[[gnu::noinline]] bool one_run(int argc, char** argv) {
  cli::ParseArena<> arena;  // as the example's main holds it
  const cli::Command root = declare_crate(arena);
  const std::vector<std::string> args =
      cli::command_line_words(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  cli::ToolOutput output;
  const cli::Result<int, cli::Error> status = cli::matches_run(root, print_values)(args, cli::OutputForm::Text, output);
  return status.has_value();
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run_rounds(argc, argv); }
