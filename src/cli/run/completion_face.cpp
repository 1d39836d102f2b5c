/*
 * Answers a shell in one of two ways: with no words it prints the script that registers
 * completion, otherwise it reads the words as a completion request and prints the candidates in
 * that shell's form. An unknown shell or a malformed request is refused first, before the command
 * tree is needed.
 */
#include <optional>

#include "cli/complete/complete.hpp"
#include "cli/complete/shell_completion.hpp"
#include "cli/run/faces.hpp"

namespace cli::detail {

int serve_completion(const Face& face, std::string_view shell, std::span<const std::string> args) {
  const std::string_view name = face.program.name;
  const std::string variable = face.variable("COMPLETE");
  const std::optional<Shell> known = shell_named(shell);
  if (!known) {
    return refuse(face, variable + " names no shell " + std::string(name) + " completes for (bash, zsh, fish)");
  }
  if (args.empty()) return write_out(face, registration_script(*known, name, variable));
  const Result<CompletionRequest, std::string> request = read_completion_request(args);
  if (!request) {
    return refuse(face, "with " + variable + " set, " + std::string(name) + " answers completion requests only: " +
                            request.error() + "; unset it to run " + std::string(name));
  }
  // Holds the tree if the program has to build one, so it must outlive `root`.
  std::optional<Command> storage;
  const Command& root = face.program.tree(storage);
  return write_out(face, render_completion(*known, complete(root, request->words, request->current)));
}

}  // namespace cli::detail
