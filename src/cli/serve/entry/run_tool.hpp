#pragma once
/// @file
/// One call runs a tool: main() is `return cli::run_tool(..., argc, argv);`,
/// which serves everything around the tool's own work. What comes first says
/// how the tool is declared:
///
///   cli::run_tool(root, handler, argc, argv)   a tree built by hand (cli::Command);
///                                              handler(Matches&, ToolOutput&)
///   cli::run_tool<Layer>(handler, argc, argv)  records: Layer is cli::record::Layer<Root, text>;
///                                              handler(Root&, ToolOutput&)
///   cli::run_tool(parsed_tool, argc, argv)     a parse of its own (cli::ParsedTool, program.hpp)
///
/// and cli::run_tool(program, argc, argv), the Program each of them becomes,
/// for a tool that needs to set a part of it alone (its own MCP server).
/// The first two take an optional last argument: what the tool serves where
/// that costs size (cli::Serves: the man page, `{.man_page = cli::serve_man_page}`),
/// or, the first, cli::command_line_only, for a tool that serves its command
/// line and nothing else; a ParsedTool says the same in its fields.
/// The tool's name, about and version are said once: the tree's root, the
/// root record's `tool`, or ParsedTool::tool.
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
///   VORN_MAN=1                   the tool's manual page (section 1), in roff:
///                                `VORN_MAN=1 vorn | man -l -`, where the tool
///                                serves it (Serves::man_page)
///
/// An empty variable counts as unset. Two that contradict each other are
/// refused, not one of them preferred: VORN_COMPLETE with any other;
/// VORN_MCP with any other; VORN_MAN with any other; VORN_DESCRIBE with
/// VORN_CALL; and a VORN_OUTPUT that names no form, beside anything. Under VORN_OUTPUT=json every refusal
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
#include "cli/parse/check/definition_check.hpp"  // a debug tool checks its tree at every parse
#include "cli/parse/values/matches.hpp"
#include "cli/serve/entry/program.hpp"

namespace cli {

/// Runs `program` for the command line of main(); returns the exit status.
[[nodiscard]] int run_tool(const Program& program, int argc, char** argv);

/// Runs a tool with a parse of its own (a constant ParsedTool, program.hpp).
template <class Parsed>
[[nodiscard]] int run_tool(const ParsedTool<Parsed>& tool, int argc, char** argv) {
  return run_tool(program_of(tool), argc, argv);
}

/// Runs a tool declared by records: `Layer` (cli::record::Layer<Root, text>)
/// gives its tree, parse, JSON form and schema, and who it is; `handle` acts
/// on the parsed root record. The whole `main` of `examples/fetch.cpp`:
/// @snippet examples/fetch.cpp fetch-main
template <RecordsLayer Layer>
[[nodiscard]] int run_tool(int (*handle)(typename Layer::Root& record, ToolOutput& output), int argc, char** argv,
                           const Serves& serves = {}) {
  const ParsedTool<typename Layer::Root> tool = records_tool<Layer>(handle, serves);
  return run_tool(program_of(tool), argc, argv);
}

/// Acts on the matches of a command line that parsed: prints into `output`,
/// returns the exit status. The matches live until it returns (run_tool
/// parses into a ParseArena of its frame).
using MatchesHandler = std::function<int(Matches& matches, ToolOutput& output)>;

/// Runs a plain tool: its tree `root` parsed by cli::parse, the matches handed
/// to `handler`. It has no JSON form of its result: under `<TOOL>_OUTPUT=json`
/// errors and displays are JSON, and the handler prints as without it.
///
/// The whole `main` of `examples/crate.cpp`:
/// @snippet examples/crate.cpp crate-main
[[nodiscard]] int run_tool(const Command& root, const MatchesHandler& handler, int argc, char** argv,
                           const Serves& serves = {});

/// run_tool()'s last argument for a tool that serves its command line alone
/// (`cli::run_tool(root, handler, argc, argv, cli::command_line_only)`): help,
/// the version, usage errors, what the handler printed, running out of
/// memory, as above; none of the variables is read, and none of their modes
/// is linked into the tool (`examples/count.cpp`; `bash bench/cost/sizes.sh`
/// prints its size beside the other examples').
struct CommandLineOnly {};
/// The value to pass: `cli::run_tool(root, handler, argc, argv, cli::command_line_only)`.
inline constexpr CommandLineOnly command_line_only{};

/// Runs a plain tool that serves its command line alone.
[[nodiscard]] int run_tool(const Command& root, const MatchesHandler& handler, int argc, char** argv,
                           CommandLineOnly only);

/// The ToolRun of a plain tool, for servers that run its calls (kept by
/// reference: `root` and `handler` must outlive it).
[[nodiscard]] ToolRun matches_run(const Command& root, const MatchesHandler& handler);

}  // namespace cli
