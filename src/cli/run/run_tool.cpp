#include "cli/run/run_tool.hpp"

#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/error/catalogue.hpp"
#include "cli/machine/error_json.hpp"
#include "cli/machine/tool_json.hpp"
#include "cli/read/parse.hpp"
#include "cli/run/faces.hpp"
#include "cli/run/program_mcp.hpp"
#include "cli/run/stack_reserve.hpp"
#include "cli/run/tool_variables.hpp"
#include "cli/terminal/terminal.hpp"
#include "cli/text/escape.hpp"

extern "C" char** environ;  // NOLINT(readability-redundant-declaration): unistd.h declares it only with _GNU_SOURCE

namespace cli {
namespace {

using detail::Face;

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
int flush(const Face& face, const ToolOutput& output, int status) {
  if (!output.printed().empty()) {
    if (const int failed = emit(STDOUT_FILENO, output.printed(), face.program.name); failed != 0) return failed;
  }
  if (!output.errors().empty()) {
    if (const int failed = emit(STDERR_FILENO, output.errors(), face.program.name); failed != 0) return failed;
  }
  return status;
}

// A failed parse or a display as JSON: on standard output when it is a
// display that succeeds, else on standard error. After a call, the error
// names the call's parameter rather than a place in an argument vector the
// caller never wrote.
int report_json(const Face& face, const Error& error, std::span<const std::string> args, bool from_call) {
  const int fd = error.use_stderr() ? STDERR_FILENO : STDOUT_FILENO;
  std::string text;
  if (from_call) {
    std::optional<Command> storage;
    text = error_json(call_error(face.program.tree(storage), args, error));
  } else {
    text = error_json(error, args);
  }
  const int status = emit(fd, text + "\n", face.program.name);
  return status != 0 ? status : error.exit_status();
}

// Parses `args`, runs the handler, prints what it printed or the error.
int run_command_line(const Face& face, std::span<const std::string> args, OutputForm form, bool from_call = false) {
  ToolOutput output;
  const Result<int, Error> result = face.program.run(args, form, output);
  if (!result) {
    if (form == OutputForm::Json) return report_json(face, result.error(), args, from_call);
    return report(result.error(), face.program.name, process_environment());
  }
  return flush(face, output, *result);
}

// Two variables set that ask for different answers: refused, naming both.
std::optional<int> refuse_contradiction(const Face& face, const ToolVariables& variables) {
  const auto both = [&face](std::string_view first, std::string_view second) {
    return refuse(face, face.variable(first) + " and " + face.variable(second) +
                            " cannot both be set: they ask for different answers; unset one of them");
  };
  if (variables.complete) {
    if (variables.output) return both("COMPLETE", "OUTPUT");
    if (variables.describe) return both("COMPLETE", "DESCRIBE");
    if (variables.call) return both("COMPLETE", "CALL");
    if (variables.mcp) return both("COMPLETE", "MCP");
  }
  if (variables.mcp) {
    if (variables.output) return both("MCP", "OUTPUT");
    if (variables.describe) return both("MCP", "DESCRIBE");
    if (variables.call) return both("MCP", "CALL");
  }
  if (variables.describe && variables.call) return both("DESCRIBE", "CALL");
  return std::nullopt;
}

int serve_mcp(const Face& face, std::string_view form, std::span<const std::string> args) {
  const std::string name(face.program.name);
  const std::string variable = face.variable("MCP");
  if (form != "stdio") {
    return refuse(face, variable + " is " + cli::quoted(form) + ", which names no server " + name + " runs (stdio)");
  }
  if (!args.empty()) return refuse(face, "with " + variable + "=stdio, " + name + " takes no arguments");
  // Every tool serves the engine's MCP server, unless it brings its own.
  return face.program.mcp != nullptr ? face.program.mcp(face.program) : serve_program_mcp(face.program);
}

int serve_call(const Face& face, std::string_view form, std::span<const std::string> args) {
  const std::string name(face.program.name);
  const std::string variable = face.variable("CALL");
  if (form != "json") {
    return refuse(face, variable + " is " + cli::quoted(form) + ", which names no call form " + name + " reads (json)");
  }
  if (!args.empty()) {
    return refuse(face, "with " + variable + "=json, " + name + " reads its command line from standard input only");
  }
  const Result<std::string, std::string> text = detail::read_call_text();
  if (!text) return refuse(face, text.error(), call_error_kind);
  std::optional<Command> storage;
  const Result<std::vector<std::string>, CallError> called =
      read_call(face.program.tree(storage), face.program.name, *text);
  if (!called) {
    if (!face.json) return refuse(face, called.error().error.message());
    const int status = emit(STDERR_FILENO, error_json(called.error()) + "\n", face.program.name);
    return status != 0 ? status : usage_error_status;
  }
  return run_command_line(face, *called, face.json ? OutputForm::Json : OutputForm::Text, /*from_call=*/true);
}

// With at least one variable set.
int serve_variables(const Face& face, const ToolVariables& variables, std::span<const std::string> args) {
  const std::span<const std::string> words = args.empty() ? args : args.subspan(1);
  if (variables.output && !face.json) {
    return refuse(face, face.variable("OUTPUT") + " is " + cli::quoted(*variables.output) +
                            ", which names no output form " + std::string(face.program.name) + " writes (json)");
  }
  if (const std::optional<int> refused = refuse_contradiction(face, variables)) return *refused;
  if (variables.complete) return detail::serve_completion(face, *variables.complete, words);
  if (variables.mcp) return serve_mcp(face, *variables.mcp, words);
  if (variables.describe) return detail::serve_description(face, *variables.describe, words);
  if (variables.call) return serve_call(face, *variables.call, words);
  return run_command_line(face, args, OutputForm::Json);
}

int serve(const Program& program, const ToolVariables& variables, int argc, char** argv) {
  const std::size_t count = argc > 0 && argv != nullptr ? static_cast<std::size_t>(argc) : 0;
  const std::vector<std::string> args = command_line_words(std::span<const char* const>(argv, count));
  // The prefix is made only when a variable is set: most runs need none.
  const Face face{.program = program,
                  .prefix = variables.any() ? variable_prefix(program.name) : std::string(),
                  .json = variables.json()};
  if (!variables.any()) return run_command_line(face, args, OutputForm::Text);
  return serve_variables(face, variables, args);
}

}  // namespace

int run_tool(const Program& program, int argc, char** argv) {
  reserve_stack();
  const ToolVariables variables = read_tool_variables(program.name, environ);
  try {
    return serve(program, variables, argc, argv);
  } catch (const std::bad_alloc&) {
    return out_of_memory(program.name, variables.json());
  }
}

ToolRun matches_run(const Command& root, const MatchesHandler& handler) {
  return [&root, &handler](std::span<const std::string> args, OutputForm /*form*/,
                           ToolOutput& output) -> Result<int, Error> {
    Result<Matches, Error> matches = parse(root, args);
    if (!matches) return Unexpected(std::move(matches.error()));
    return handler(*matches, output);
  };
}

int run_tool(const Command& root, const MatchesHandler& handler, int argc, char** argv) {
  const Program program{.name = root.name(), .root = &root, .run = matches_run(root, handler)};
  return run_tool(program, argc, argv);
}

}  // namespace cli
