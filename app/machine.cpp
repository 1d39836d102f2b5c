#include "machine.hpp"

#include <unistd.h>

#include <string>
#include <vector>

#include "cli/error/error.hpp"
#include "cli/machine/error_json.hpp"
#include "cli/text/escape.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

namespace {

int refuse(const std::string& message) {
  const int status = cli::emit(STDERR_FILENO, "error: " + message + "\n", vorn::tool_name);
  return status != 0 ? status : cli::usage_error_status;
}

std::optional<std::string_view> set_variable(const cli::Environment& environment, std::string_view name) {
  std::optional<std::string_view> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// The record or the error as JSON: the record on stdout; an error on stdout
// when it is a display that succeeds, else on stderr.
int print_json(const std::vector<std::string>& args) {
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args);
  if (result) return cli::emit(STDOUT_FILENO, vorn::json_text(*result) + "\n", vorn::tool_name);
  const cli::Error& error = result.error();
  const int fd = error.use_stderr() ? STDERR_FILENO : STDOUT_FILENO;
  const int status = cli::emit(fd, cli::error_json(error, args) + "\n", vorn::tool_name);
  if (status != 0) return status;
  return error.kind() == cli::ErrorKind::OutOfMemory ? cli::out_of_memory_status : error.exit_code();
}

}  // namespace

std::optional<int> serve_machine(int argc, char** argv, const cli::Environment& environment) {
  const std::optional<std::string_view> output = set_variable(environment, output_variable);
  if (!output) return std::nullopt;
  if (*output != "json") {
    return refuse(std::string(output_variable) + " is " + cli::quoted(*output) +
                  ", which names no output form vorn writes (json)");
  }
  return print_json(std::vector<std::string>(argv, argv + argc));
}
