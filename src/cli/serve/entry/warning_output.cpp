/*
 * Delivers a run's warnings in the form of its result. Text goes to standard error at once, while
 * JSON is first tried as a member spliced into the handler's printed object, which leaves the
 * writing to the caller. Only when that splice yields nothing does a separate object go to
 * standard error.
 */
#include "cli/serve/entry/warning_output.hpp"

#include <unistd.h>

#include <string_view>

#include "cli/base/json/json_writer.hpp"
#include "cli/describe/terminal/terminal.hpp"

namespace cli::detail {
namespace {

std::string warnings_array(std::span<const std::string> warnings) {
  JsonWriter out;
  out.begin_array();
  for (const std::string& text : warnings) out.string(text);
  out.end_array();
  return out.take();
}

// `text` with the member "warnings" added before its closing brace, when it
// is one JSON object and a line feed; empty when it is not.
std::string with_warnings_member(std::string_view text, std::span<const std::string> warnings) {
  if (!text.starts_with('{') || !text.ends_with("}\n")) return {};
  std::string joined(text.substr(0, text.size() - 2));
  // `{"a":1}` is cut to `{"a":1` and needs a comma before the new member; `{}` is cut to `{`, size
  // 1, and must not get one.
  if (joined.size() > 1) joined += ',';
  joined += "\"warnings\":";
  joined += warnings_array(warnings);
  joined += "}\n";
  return joined;
}

}  // namespace

int print_warnings(const ModeContext& context, std::span<const std::string> warnings, OutputForm form,
                   ToolOutput& output) {
  if (form == OutputForm::Text) {
    std::string lines;
    for (const std::string& text : warnings) {
      lines += "warning: ";
      lines += text;
      lines += '\n';
    }
    return emit(STDERR_FILENO, lines, context.program.tool.name);
  }
  std::string joined = with_warnings_member(output.printed(), warnings);
  if (joined.empty()) {
    return emit(STDERR_FILENO, "{\"warnings\":" + warnings_array(warnings) + "}\n", context.program.tool.name);
  }
  // ToolOutput can only append, so a fresh one replaces the result and carries the handler's error
  // text over.
  ToolOutput rewritten;
  rewritten.print(std::move(joined));
  rewritten.print_error(output.errors());
  output = std::move(rewritten);
  return 0;
}

}  // namespace cli::detail
