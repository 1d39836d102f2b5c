#pragma once
/// @file
/// One call runs a tool: `return cli::run_tool(program, argc, argv);` from
/// main() serves everything around the tool's own work.
///
/// With none of the tool's variables set, the command line is parsed and the
/// handler runs; its output, help, the version and usage errors are printed
/// as the terminal rules say (cli/describe/terminal/terminal.hpp). The variables, for
/// the tool `vorn` (the prefix is the name in upper case, '-' as '_'):
///
///   VORN_COMPLETE=bash|zsh|fish  no arguments: that shell's registration
///                                script; `-- INDEX WORDS...`: the candidates
///   VORN_OUTPUT=json             the result's JSON form, errors and displays as JSON
///   VORN_DESCRIBE=json [COMMAND...]  the grammar of the root or of a command
///   VORN_DESCRIBE=tools          one tool description per subcommand that does something
///   VORN_CALL=json               the command line read from a tool call on stdin
///   VORN_MCP=stdio               the tool's MCP server (Program::mcp)
///
/// An empty variable counts as unset. Two that contradict each other are
/// refused, not one of them preferred: VORN_COMPLETE with any other;
/// VORN_MCP with any other; VORN_DESCRIBE with VORN_CALL; and a VORN_OUTPUT
/// that names no form, beside anything. Under VORN_OUTPUT=json every refusal
/// is one JSON object `{"kind":"invalid_environment","message":...,"exit_status":2}`
/// (a call that cannot be read: kind "invalid_call").
///
/// Warnings a parse leaves (a deprecated argument, value or alias used; see
/// cli/parse/read/warnings.hpp) go to standard error as `warning: ...`, once
/// each per run; under VORN_OUTPUT=json they are the `warnings` member of the
/// JSON result (an object `{"warnings":[...]}` on standard error where the
/// result is no JSON object).
///
/// Exit status: the handler's; 0 after help or the version asked for; 2
/// (usage_error_status) after a usage error or a refusal;
/// write_failure_status (74) when output could not be written; always
/// out_of_memory_status (71) and one line on standard error (under
/// VORN_OUTPUT=json one JSON object) when memory ran out, at any point.

#include <functional>

#include "cli/declare/command.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/serve/entry/program.hpp"

namespace cli {

/// Runs `program` for the command line of main(); returns the exit status.
[[nodiscard]] int run_tool(const Program& program, int argc, char** argv);

/// Acts on the matches of a command line that parsed: prints into `output`,
/// returns the exit status.
using MatchesHandler = std::function<int(Matches& matches, ToolOutput& output)>;

/// Runs a plain tool: its tree `root` parsed by cli::parse, the matches handed
/// to `handler`. It has no JSON form of its result: under `<TOOL>_OUTPUT=json`
/// errors and displays are JSON, and the handler prints as without it.
[[nodiscard]] int run_tool(const Command& root, const MatchesHandler& handler, int argc, char** argv);

/// The ToolRun of a plain tool, for servers that run its calls (kept by
/// reference: `root` and `handler` must outlive it).
[[nodiscard]] ToolRun matches_run(const Command& root, const MatchesHandler& handler);

}  // namespace cli
