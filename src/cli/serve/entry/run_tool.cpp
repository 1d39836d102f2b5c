#include "cli/serve/entry/run_tool.hpp"

#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/read/parse_arena.hpp"
#include "cli/parse/read/warnings.hpp"
#include "cli/serve/entry/external_subcommand.hpp"
#include "cli/serve/entry/modes.hpp"
#include "cli/serve/entry/program_mcp.hpp"
#include "cli/serve/entry/stack_reserve.hpp"
#include "cli/serve/entry/tool_variables.hpp"
#include "cli/serve/entry/warning_output.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"

extern "C" char** environ;  // NOLINT(readability-redundant-declaration): unistd.h declares it only with _GNU_SOURCE

namespace cli {
namespace {

using detail::ModeContext;

// error_json() of errors::out_of_memory(), made before memory runs out.
constexpr std::string_view out_of_memory_json =
    "{\"kind\":\"out_of_memory\",\"message\":\"out of memory\",\"argument\":null,\"parameter\":null,\"word\":null,"
    "\"index\":null,"
    "\"suggestion\":null,\"tip\":null,\"usage\":null,\"exit_status\":71}\n";

// One line, or under JSON output one object, on standard error; written from
// constants and the program's name, so it needs no memory.
int out_of_memory(std::string_view program, bool json) {
  if (json) {
    static_cast<void>(emit(STDERR_FILENO, out_of_memory_json, program));
    return out_of_memory_status;
  }
  return report(errors::out_of_memory(), program, process_environment());
}

// What the handler printed: standard output first, then standard error.
int flush(const ModeContext& context, const ToolOutput& output, int status) {
  if (!output.printed().empty()) {
    if (const int failed = emit(STDOUT_FILENO, output.printed(), context.program.tool.name); failed != 0) return failed;
  }
  if (!output.errors().empty()) {
    if (const int failed = emit(STDERR_FILENO, output.errors(), context.program.tool.name); failed != 0) return failed;
  }
  return status;
}

// A failed parse or a display as JSON: on standard output when it is a
// display that succeeds, else on standard error. After a call, the error
// names the call's parameter rather than a place in an argument vector the
// caller never wrote.
int report_json(const ModeContext& context, const Error& error, std::span<const std::string> args, bool from_call) {
  const int fd = error.use_stderr() ? STDERR_FILENO : STDOUT_FILENO;
  std::string text;
  if (from_call) {
    std::optional<Command> storage;
    text = error_json(call_error(context.program.tree(storage), args, error));
  } else {
    text = error_json(error, args);
  }
  const int status = emit(fd, text + "\n", context.program.tool.name);
  return status != 0 ? status : error.exit_status();
}

// Parses `args`, runs the handler, prints what it printed or the error.
int run_command_line(const ModeContext& context, std::span<const std::string> args, OutputForm form,
                     bool from_call = false) {
  ToolOutput output;
  const Result<int, Error> result = context.program.run(args, form, output);
  if (const std::vector<std::string> warnings = take_warnings(); !warnings.empty()) {
    if (const int failed = detail::print_warnings(context, warnings, form, output); failed != 0) return failed;
  }
  if (!result) {
    if (result.error().kind() == ErrorKind::UnknownSubcommand && !from_call) {
      std::optional<Command> storage;
      const Command& root = context.program.tree(storage);
      if (const ExternalSubcommands* external = root.external_subcommands()) {
        if (const std::optional<int> status = external->entry->run(root, args)) return *status;
      }
    }
    if (form == OutputForm::Json) return report_json(context, result.error(), args, from_call);
    return report(result.error(), context.program.tool.name, process_environment());
  }
  return flush(context, output, *result);
}

// Variables that cannot be served: refused, naming the variables.
std::optional<int> refuse_variables(const ModeContext& context, const ToolVariables& variables) {
  const std::optional<RefusedVariables> refused = refused_variables(variables);
  if (!refused) return std::nullopt;
  if (refused->why == RefusedVariables::Why::UnknownOutput) {
    return refuse(context,
                  context.variable(refused->first) + " is " + cli::quoted(*variables.output) +
                      ", which names no output form " + std::string(context.program.tool.name) + " writes (json)",
                  refused->kind);
  }
  return refuse(context,
                context.variable(refused->first) + " and " + context.variable(refused->second) +
                    " cannot both be set: they ask for different answers; unset one of them",
                refused->kind);
}

int serve_mcp(const ModeContext& context, std::string_view form, std::span<const std::string> args) {
  const std::string name(context.program.tool.name);
  const std::string variable = context.variable("MCP");
  if (form != "stdio") {
    return refuse(context, variable + " is " + cli::quoted(form) + ", which names no server " + name + " runs (stdio)");
  }
  if (!args.empty()) return refuse(context, "with " + variable + "=stdio, " + name + " takes no arguments");
  // Every tool serves the engine's MCP server, unless it brings its own.
  return context.program.mcp != nullptr ? context.program.mcp(context.program) : serve_program_mcp(context.program);
}

int serve_call(const ModeContext& context, std::string_view form, std::span<const std::string> args) {
  const std::string name(context.program.tool.name);
  const std::string variable = context.variable("CALL");
  if (form != "json") {
    return refuse(context,
                  variable + " is " + cli::quoted(form) + ", which names no call form " + name + " reads (json)");
  }
  if (!args.empty()) {
    return refuse(context, "with " + variable + "=json, " + name + " reads its command line from standard input only");
  }
  const Result<std::string, std::string> text = detail::read_call_text();
  if (!text) return refuse(context, text.error(), call_error_kind);
  std::optional<Command> storage;
  const Result<std::vector<std::string>, CallError> called =
      read_call(context.program.tree(storage), context.program.tool.name, *text);
  if (!called) {
    if (!context.json) return refuse(context, called.error().error.message());
    const int status = emit(STDERR_FILENO, error_json(called.error()) + "\n", context.program.tool.name);
    return status != 0 ? status : usage_error_status;
  }
  return run_command_line(context, *called, context.json ? OutputForm::Json : OutputForm::Text, /*from_call=*/true);
}

// With at least one variable set.
int serve_variables(const ModeContext& context, const ToolVariables& variables, std::span<const std::string> args) {
  const std::span<const std::string> words = args.empty() ? args : args.subspan(1);
  if (const std::optional<int> refused = refuse_variables(context, variables)) return *refused;
  if (variables.complete) return detail::serve_completion(context, *variables.complete, words);
  if (variables.mcp) return serve_mcp(context, *variables.mcp, words);
  if (variables.man) {
    if (context.program.man_page == nullptr) {
      return refuse(context, context.variable("MAN") + " is set, but " + std::string(context.program.tool.name) +
                                 " serves no man page");
    }
    return context.program.man_page(context, *variables.man, words);
  }
  if (variables.describe) return detail::serve_description(context, *variables.describe, words);
  if (variables.call) return serve_call(context, *variables.call, words);
  return run_command_line(context, args, OutputForm::Json);
}

int serve(const Program& program, const ToolVariables& variables, int argc, char** argv) {
  const std::size_t count = argc > 0 && argv != nullptr ? static_cast<std::size_t>(argc) : 0;
  const std::vector<std::string> args = command_line_words(std::span<const char* const>(argv, count));
  // The prefix is made only when a variable is set: most runs need none.
  const ModeContext context{.program = program,
                            .prefix = variables.any() ? variable_prefix(program.tool.name) : std::string(),
                            .json = variables.json()};
  if (!variables.any()) return run_command_line(context, args, OutputForm::Text);
  return serve_variables(context, variables, args);
}

}  // namespace

int run_tool(const Program& program, int argc, char** argv) {
  reserve_stack();
  const ToolVariables variables = read_tool_variables(program.tool.name, environ);
  try {
    return serve(program, variables, argc, argv);
  } catch (const std::bad_alloc&) {
    return out_of_memory(program.tool.name, variables.json());
  }
}

ToolRun matches_run(const Command& root, const MatchesHandler& handler) {
  return [&root, &handler](std::span<const std::string> args, OutputForm /*form*/,
                           ToolOutput& output) -> Result<int, Error> {
    // The matches live only for the handler: on the stack, while they fit.
    ParseArena<> arena;
    Result<Matches, Error> matches = parse(root, args, {}, arena);
    if (!matches) return Unexpected(std::move(matches.error()));
    return handler(*matches, output);
  };
}

int run_tool(const Command& root, const MatchesHandler& handler, int argc, char** argv, const Serves& serves) {
  const Program program{
      .tool = tool_info(root), .root = &root, .run = matches_run(root, handler), .man_page = serves.man_page};
  return run_tool(program, argc, argv);
}

// The command line alone: nothing here reaches a mode of the variables, so a
// tool that calls only this links none of them.
int run_tool(const Command& root, const MatchesHandler& handler, int argc, char** argv, CommandLineOnly /*only*/) {
  reserve_stack();
  try {
    Result<Matches, Error> matches = parse(root, argc, argv);
    if (!matches) return report(matches.error(), root.name(), process_environment());
    ToolOutput output;
    const int status = handler(*matches, output);
    if (const int failed = emit(STDOUT_FILENO, output.printed(), root.name()); failed != 0) return failed;
    if (const int failed = emit(STDERR_FILENO, output.errors(), root.name()); failed != 0) return failed;
    return status;
  } catch (const std::bad_alloc&) {
    return out_of_memory(root.name(), false);
  }
}

}  // namespace cli
