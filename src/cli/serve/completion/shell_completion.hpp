#pragma once
/// @file
/// Completion served by the program itself. A registration script, printed by
/// the program when an environment variable names the shell
/// (`VORN_COMPLETE=bash vorn`), calls the program back with that variable set
/// and the arguments "-- INDEX WORD0 WORD1 ...": WORD0 is the program's name,
/// WORD[INDEX] the word under the cursor as typed so far, and the words before
/// it are as the shell split them. The program prints the answer in the
/// script's own format.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/serve/completion/complete.hpp"

namespace cli {

/// A shell whose completion the program serves.
enum class Shell : std::uint8_t { Bash, Zsh, Fish };

/// The shell named "bash", "zsh" or "fish"; none for any other name.
[[nodiscard]] std::optional<Shell> shell_named(std::string_view name);

/// The script that registers completion for `program` in `shell`; `variable`
/// is the environment variable through which the script calls it back.
[[nodiscard]] std::string registration_script(Shell shell, std::string_view program, std::string_view variable);

/// A callback's arguments, read: what complete() takes.
struct CompletionRequest {
  std::vector<std::string> words;  ///< the program name and the words before the cursor
  std::string current;             ///< the word under the cursor, as typed so far
};

/// Reads the callback's arguments (after the program name): "-- INDEX WORDS...".
/// The error says what is wrong, in one line.
[[nodiscard]] Result<CompletionRequest, std::string> read_completion_request(std::span<const std::string> args);

/// The answer as the registration script of `shell` reads it.
[[nodiscard]] std::string render_completion(Shell shell, const Completion& completion);

}  // namespace cli
