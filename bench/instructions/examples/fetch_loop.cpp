// examples/fetch per run: the run cli::run_tool makes of its records program
// (the words of argv, the records layer's parse, which declares the grammar,
// and the handler, which forms the line fetch prints), without writing the
// line. See example_loop.hpp.

#define main fetch_main                 // the example's own main is left unused
#include "../../../examples/fetch.cpp"  // NOLINT(bugprone-suspicious-include): the example itself, main renamed
#undef main

#include "example_loop.hpp"

namespace bench {

[[gnu::noinline]] bool one_run(int argc, char** argv) {
  using Layer = cli::record::Layer<Fetch, record_text>;
  const cli::Program program = cli::program_of(cli::records_tool<Layer>(print_record));
  const std::vector<std::string> args =
      cli::command_line_words(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  cli::ToolOutput output;
  return program.run(args, cli::OutputForm::Text, output).has_value();
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run_rounds(argc, argv); }
