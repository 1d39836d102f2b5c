#include "machine.hpp"

#include <unistd.h>

#include <cerrno>

#include <span>
#include <string>
#include <vector>

#include "cli/error/error.hpp"
#include "cli/json/json_reader.hpp"
#include "cli/json/json_writer.hpp"
#include "cli/machine/error_json.hpp"
#include "cli/machine/grammar_json.hpp"
#include "cli/machine/tool_json.hpp"
#include "cli/platform/streams.hpp"
#include "cli/read/parse.hpp"
#include "cli/text/escape.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

namespace {

// A tool call is a few hundred bytes; more than this is not one.
constexpr std::size_t max_call_size = std::size_t{1} << 20U;

int write_out(const std::string& text) { return cli::emit(STDOUT_FILENO, text, vorn::tool_name); }

// A refusal, as text or, when the output is JSON, as {"kind":KIND,"message":...,"exit_status":2}.
int refuse(const std::string& message, bool json, std::string_view kind = "invalid_environment") {
  std::string text;
  if (json) {
    cli::JsonWriter out;
    out.begin_object().key("kind").string(kind).text_member("message", message);
    out.key("exit_status").number(static_cast<std::uint64_t>(cli::usage_error_status)).end_object();
    text = out.take() + "\n";
  } else {
    text = "error: " + message + "\n";
  }
  const int status = cli::emit(STDERR_FILENO, text, vorn::tool_name);
  return status != 0 ? status : cli::usage_error_status;
}

// Whether the process environment holds any of the variables, in one pass:
// vorn starts again and again, and a lookup of each would be a pass of its own.
bool any_machine_variable() {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if ((*entry)[0] != 'V') continue;  // most entries end here
    const std::string_view variable(*entry);
    for (std::string_view name : {vorn::output_variable, vorn::describe_variable, vorn::call_variable}) {
      if (variable.size() > name.size() && variable.starts_with(name) && variable[name.size()] == '=') return true;
    }
  }
  return false;
}

std::optional<std::string_view> set_variable(const cli::Environment& environment, std::string_view name) {
  std::optional<std::string_view> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// VORN_DESCRIBE=json [COMMAND...] and VORN_DESCRIBE=tools.
int describe(std::string_view form, const std::vector<std::string>& args) {
  const cli::Command root = vorn::build_root_command();
  if (form == "tools") {
    if (args.size() > 1) return refuse("with VORN_DESCRIBE=tools, vorn takes no arguments", false);
    return write_out(cli::tools_json(root) + "\n");
  }
  if (form != "json") {
    return refuse(std::string(vorn::describe_variable) + " is " + cli::quoted(form) +
                      ", which names no description vorn writes (json, tools)",
                  false);
  }
  const std::vector<std::string> words(args.begin() + 1, args.end());
  const cli::Command* command = cli::visible_subcommand(root, words);
  if (command == nullptr) {
    std::string line(vorn::tool_name);
    for (const std::string& word : words) line += " " + word;
    return refuse("there is no command " + cli::quoted(line) + " to describe", false);
  }
  std::vector<std::string_view> path{vorn::tool_name};
  path.insert(path.end(), words.begin(), words.end());
  return write_out(cli::grammar_json(*command, path, words.size()) + "\n");
}

// The command line that a tool call on stdin stands for.
cli::Result<std::vector<std::string>, std::string> read_call() {
  std::string input;
  char buffer[4096];
  while (true) {
    const std::ptrdiff_t got = cli::read_bytes(STDIN_FILENO, buffer);  // as bytes, on Windows too
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;  // a signal came before any byte
    if (got < 0) return cli::Unexpected(std::string("cannot read the tool call from standard input"));
    input.append(buffer, static_cast<std::size_t>(got));
    if (input.size() > max_call_size) {
      return cli::Unexpected("the tool call on standard input is larger than " + std::to_string(max_call_size) +
                             " bytes");
    }
  }
  const cli::Result<cli::JsonValue, std::string> call = cli::read_json(input);
  if (!call) return cli::Unexpected("the tool call is not JSON: " + call.error());
  return cli::to_argv(vorn::build_root_command(), vorn::tool_name, *call);
}

// The record or the error as JSON: the record on stdout; an error on stdout
// when it is a display that succeeds, else on stderr.
int print_json(const std::vector<std::string>& args) {
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args);
  if (result) return write_out(vorn::json_text(*result) + "\n");
  const cli::Error& error = result.error();
  const int fd = error.use_stderr() ? STDERR_FILENO : STDOUT_FILENO;
  const int status = cli::emit(fd, cli::error_json(error, args) + "\n", vorn::tool_name);
  if (status != 0) return status;
  return error.kind() == cli::ErrorKind::OutOfMemory ? cli::out_of_memory_status : error.exit_code();
}

// As vorn prints for a person (main.cpp), for a command line read from a call.
int print_text(const std::vector<std::string>& args, const cli::Environment& environment) {
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args);
  if (!result) return cli::report(result.error(), environment);
  return write_out(vorn::debug_text(*result->command, /*pretty=*/true) + "\n");
}

}  // namespace

std::optional<int> serve_machine(int argc, char** argv, const cli::Environment& environment) {
  if (!any_machine_variable()) return std::nullopt;
  const std::optional<std::string_view> output = set_variable(environment, vorn::output_variable);
  const std::optional<std::string_view> description = set_variable(environment, vorn::describe_variable);
  const std::optional<std::string_view> call = set_variable(environment, vorn::call_variable);
  if (!output && !description && !call) return std::nullopt;
  std::vector<std::string> args =
      cli::command_line_words(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  if (description) return describe(*description, args);

  const bool json = output == "json";
  if (output && !json) {
    return refuse(std::string(vorn::output_variable) + " is " + cli::quoted(*output) +
                      ", which names no output form vorn writes (json)",
                  false);
  }
  if (call) {
    if (*call != "json") {
      return refuse(std::string(vorn::call_variable) + " is " + cli::quoted(*call) +
                        ", which names no call form vorn reads (json)",
                    json);
    }
    if (argc > 1) return refuse("with VORN_CALL=json, vorn reads its command line from standard input only", json);
    cli::Result<std::vector<std::string>, std::string> called = read_call();
    if (!called) return refuse(called.error(), json, "invalid_call");
    args = std::move(*called);
  }
  return json ? print_json(args) : print_text(args, environment);
}
