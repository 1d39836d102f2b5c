/*
 * Writes a mode's answer to standard output, or its refusal to standard error as plain text or one
 * JSON object, and turns the outcome of emit() into the exit status.
 */
#include <unistd.h>

#include <cstdint>

#include "cli/base/json/json_writer.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/serve/entry/modes.hpp"

namespace cli::detail {

int write_out(const ModeContext& context, std::string_view text) {
  return emit(STDOUT_FILENO, text, context.program.tool.name);
}

int refuse(const ModeContext& context, std::string_view message, std::string_view kind) {
  std::string text;
  if (context.json) {
    JsonWriter out;
    out.begin_object().key("kind").string(kind).text_member("message", message);
    out.key("exit_status").number(static_cast<std::uint64_t>(usage_error_status)).end_object();
    text = out.take() + "\n";
  } else {
    text = "error: ";
    text += message;
    text += '\n';
  }
  const int status = emit(STDERR_FILENO, text, context.program.tool.name);
  // A failed write outranks the refusal: its status is returned instead of usage_error_status.
  return status != 0 ? status : usage_error_status;
}

}  // namespace cli::detail
