// The vorn front end: parses its own command line and prints the record it
// yields. Acting on the record is the runtime's job, not this program's.

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "completion.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

namespace {

// On a terminal, wrap at its width and use styles; elsewhere neither, so
// that piped output is stable.
cli::RenderOptions options_for(int fd) {
  cli::RenderOptions options;
  if (isatty(fd) == 0) return options;
  options.styled = true;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) options.width = size.ws_col;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = serve_completion(argc, argv, std::getenv(vorn::completion_variable.data()))) return *code;
  cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(argc, argv);
  if (result) {
    // A successful parse always chose a subcommand.
    const std::string text = vorn::debug_text(*result->command, /*pretty=*/true) + "\n";
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::FILE* out = result.error().use_stderr() ? stderr : stdout;
  // The text was laid out for a pipe; lay it out again for a terminal.
  const cli::RenderOptions options = options_for(fileno(out));
  if (options.styled) result = vorn::try_parse_cli(argc, argv, options);
  std::fputs(result.error().text().c_str(), out);
  return result.error().exit_code();
}
