/*
 * Answers a shell's completion request and returns the exit status. The environment variable picks
 * the shell and argc picks the reply: the registration script, or candidates from the command
 * tree, which is built only after the request has been read. Results go to stdout and refusals to
 * stderr.
 */
#include "completion.hpp"

#include <unistd.h>

#include <span>
#include <string>
#include <vector>

#include "cli/complete/complete.hpp"
#include "cli/complete/shell_completion.hpp"
#include "cli/error/error.hpp"
#include "cli/read/parse.hpp"
#include "cli/text/escape.hpp"
#include "vorn/grammar/grammar.hpp"

namespace {

int write_out(const std::string& text) { return cli::emit(STDOUT_FILENO, text, vorn::tool_name); }

int refuse(const std::string& message) {
  // A failed write's own status takes precedence; the usage error status is returned only when the
  // message got out.
  const int status = cli::emit(STDERR_FILENO, "error: " + message + "\n", vorn::tool_name);
  return status != 0 ? status : cli::usage_error_status;
}

}  // namespace

std::optional<int> serve_completion(int argc, char** argv, const cli::Environment& environment) {
  const std::optional<std::string_view> shell = environment(vorn::completion_variable);
  if (!shell || shell->empty()) return std::nullopt;
  const std::optional<cli::Shell> known = cli::shell_named(*shell);
  if (!known) {
    return refuse(std::string(vorn::completion_variable) + " is " + cli::quoted(*shell) +
                  ", which names no shell vorn completes for (bash, zsh, fish)");
  }
  if (argc <= 1) return write_out(cli::registration_script(*known, vorn::tool_name, vorn::completion_variable));
  // The words after the program's name, as the parse reads them (on Windows, from the wide command line).
  std::vector<std::string> args =
      cli::command_line_words(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  // argc is above 1 here, so there is a program name to drop: `vorn -- 1 vorn po` leaves `-- 1
  // vorn po`.
  args.erase(args.begin());
  cli::Result<cli::CompletionRequest, std::string> request = cli::read_completion_request(args);
  if (!request) {
    return refuse("with " + std::string(vorn::completion_variable) +
                  " set, vorn answers completion requests only: " + request.error() + "; unset it to run vorn");
  }
  const cli::Command root = vorn::build_root_command();
  return write_out(cli::render_completion(*known, cli::complete(root, request->words, request->current)));
}
