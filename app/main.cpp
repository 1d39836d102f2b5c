// The vorn front end: parses its own command line and prints the record it
// yields. Acting on the record is the runtime's job, not this program's.
//
// Exit status: 0 after a record, help or the version; cli::usage_error_status
// (2) after a usage error or the help shown because something is missing;
// cli::write_failure_status (74) when the output could not be written;
// cli::out_of_memory_status (71) when memory ran out.

#include <unistd.h>

#include <new>
#include <string>

#include "cli/error/catalogue.hpp"
#include "cli/terminal/terminal.hpp"
#include "completion.hpp"
#include "machine.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

namespace {

// Printing a huge record, or the styled text, can run out of memory too.
int out_of_memory() {
  cli::Error error = cli::errors::out_of_memory();
  error.with_program(vorn::tool_name);  // fits std::string's inline buffer: needs no memory
  return cli::report(error, cli::process_environment());
}

int run(int argc, char** argv) {
  if (auto code = serve_completion(argc, argv, cli::process_environment())) return *code;
  if (auto code = serve_machine(argc, argv, cli::process_environment())) return *code;
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(argc, argv);
  if (!result) return cli::report(result.error(), cli::process_environment());
  // A successful parse always chose a subcommand.
  return cli::emit(STDOUT_FILENO, vorn::debug_text(*result->command, /*pretty=*/true) + "\n", vorn::tool_name);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}
