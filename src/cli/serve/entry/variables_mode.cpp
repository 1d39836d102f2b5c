// The modes of the tool's variables, apart from the plain run (run_tool.cpp):
// served at most once a run, and compiled for size.
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/serve/entry/modes.hpp"
#include "cli/serve/entry/program_mcp.hpp"
#include "cli/serve/entry/tool_variables.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"

namespace cli {
namespace {

using detail::ModeContext;
using detail::refuse;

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
  return detail::run_command_line(context, *called, context.json ? OutputForm::Json : OutputForm::Text,
                                  /*from_call=*/true);
}

}  // namespace

namespace detail {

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

}  // namespace detail
}  // namespace cli
