/*
 * Answers a run that has the completion variable set: without arguments it prints the shell's
 * registration script, and with a callback's arguments it reads the request, asks complete() what
 * may come at the cursor and prints that in the shell's format.
 */
#include <optional>

#include "cli/serve/completion/complete.hpp"
#include "cli/serve/completion/shell_completion.hpp"
#include "cli/serve/entry/modes.hpp"

namespace cli::detail {

int serve_completion(const ModeContext& context, std::string_view shell, std::span<const std::string> args) {
  const std::string_view name = context.program.tool.name;
  const std::string variable = context.variable("COMPLETE");
  const std::optional<Shell> known = shell_named(shell);
  if (!known) {
    return refuse(context, variable + " names no shell " + std::string(name) + " completes for (bash, zsh, fish)");
  }
  if (args.empty()) return write_out(context, registration_script(*known, name, variable));
  const Result<CompletionRequest, std::string> request = read_completion_request(args);
  if (!request) {
    // An ordinary command run while the variable is still set ends here, hence the advice to unset
    // it.
    return refuse(context, "with " + variable + " set, " + std::string(name) + " answers completion requests only: " +
                               request.error() + "; unset it to run " + std::string(name));
  }
  std::optional<Command> storage;
  const Command& root = context.program.tree(storage);
  return write_out(context, render_completion(*known, complete(root, request->words, request->current)));
}

}  // namespace cli::detail
