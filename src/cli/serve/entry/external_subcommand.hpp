#pragma once
// External subcommands: at a root that declares them
// (HelpTexts::external_subcommands), a first word that names no
// subcommand runs the program `TOOL-WORD` found on PATH (see
// cli/base/platform/external_program.hpp) with the words after it, and its
// exit status is the tool's. Internal to the entry, which tries one only
// after a parse failed at such a word.

#include <optional>
#include <span>
#include <string>

#include "cli/declare/command.hpp"

namespace cli::detail {

// When `args` (program name first, response files not yet read) fail at
// `root` on a word where a subcommand goes that names none, and PATH holds
// `ROOT-WORD`: runs it with the words after WORD and gives its exit status,
// or, when it cannot be started, prints why and gives 126. None otherwise:
// the parse's own error stands.
[[nodiscard]] std::optional<int> run_external_subcommand(const Command& root, std::span<const std::string> args);

// What run_tool() calls, through ExternalSubcommands::entry: only a tool
// that declares external subcommands links the code above.
struct ExternalSubcommandEntry {
  std::optional<int> (*run)(const Command& root, std::span<const std::string> args);  // run_external_subcommand
};

}  // namespace cli::detail
