#pragma once
// Programs found on PATH and run as a child, for external subcommands
// (`tool foo` runs `tool-foo`). Internal to the engine.
//
// Only PATH is searched, in its order, the first match winning: never the
// working directory, unless PATH names it (an empty entry names it on POSIX,
// as the shell reads it). On POSIX a match is a regular file that may be
// executed; on Windows, a file NAME.exe or NAME.com.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/types/result.hpp"

namespace cli::platform {

/// A program on PATH.
struct ExternalProgram {
  std::string name;  ///< what follows the prefix, without an extension ("foo" of "tool-foo.exe")
  std::string path;  ///< where it is
};

/// The program `prefix` + `name` on PATH, if there is one.
[[nodiscard]] std::optional<ExternalProgram> find_external_program(std::string_view prefix, std::string_view name);

/// Every program on PATH whose name starts with `prefix` and goes on, each
/// name once (the first on PATH), sorted by name.
[[nodiscard]] std::vector<ExternalProgram> external_programs(std::string_view prefix);

/// Runs the program at `path` with the words `args` (args[0] the name it is
/// shown by), its standard streams and environment this process's, and waits
/// for it: its exit status (on POSIX 128 + the signal that ended it), or why
/// it could not be started.
[[nodiscard]] Result<int, std::string> run_external_program(const std::string& path, std::span<const std::string> args);

}  // namespace cli::platform

namespace cli::detail {
/// What help, completion and the entry call, through
/// ExternalSubcommands::runner (cli/declare/command_layers.hpp), at a root
/// that declares external subcommands.
struct ExternalProgramRunner {
  std::optional<platform::ExternalProgram> (*find)(std::string_view prefix, std::string_view name);
  std::vector<platform::ExternalProgram> (*list)(std::string_view prefix);
  Result<int, std::string> (*run)(const std::string& path, std::span<const std::string> args);
};
/// The one runner, defined beside the platform's functions.
extern const ExternalProgramRunner external_program_runner;
}  // namespace cli::detail
