#pragma once
// The modes of run_tool() other than the plain run: completion, the
// descriptions, a call read from standard input, the man page, and how each
// refuses.
// Internal: tools reach them through run_tool().

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/serve/entry/program.hpp"
#include "cli/serve/entry/tool_variables.hpp"

namespace cli::detail {

// What every mode needs: the tool, the stem of its variables, whether refusals are JSON.
struct ModeContext {
  const Program& program;
  std::string prefix;  // "VORN_"
  bool json = false;   // <TOOL>_OUTPUT=json

  [[nodiscard]] std::string variable(std::string_view suffix) const { return prefix + std::string(suffix); }
};

// Writes `text` to standard output; the exit status of the write.
[[nodiscard]] int write_out(const ModeContext& context, std::string_view text);

// A refusal on standard error, as "error: MESSAGE" or, under JSON output, as
// {"kind":KIND,"message":MESSAGE,"exit_status":2}; returns the exit status.
[[nodiscard]] int refuse(const ModeContext& context, std::string_view message,
                         std::string_view kind = "invalid_environment");

// Parses `args`, runs the handler, prints what it printed or the error
// (run_tool.cpp). After a call, an error names the call's parameter.
[[nodiscard]] int run_command_line(const ModeContext& context, std::span<const std::string> args, OutputForm form,
                                   bool from_call = false);

// A failed parse or a display as JSON: on standard output when it is a
// display that succeeds, else on standard error.
[[nodiscard]] int report_json(const ModeContext& context, const Error& error, std::span<const std::string> args,
                              bool from_call);

// With at least one of the tool's variables set (variables_mode.cpp, which
// a tool that serves its command line alone never links).
[[nodiscard]] int serve_variables(const ModeContext& context, const ToolVariables& variables,
                                  std::span<const std::string> args);

// <TOOL>_COMPLETE=SHELL: `args` are the words after the program name.
[[nodiscard]] int serve_completion(const ModeContext& context, std::string_view shell,
                                   std::span<const std::string> args);

// <TOOL>_DESCRIBE=json|tools: `args` are the words after the program name.
[[nodiscard]] int serve_description(const ModeContext& context, std::string_view form,
                                    std::span<const std::string> args);

// The text of the tool call on standard input (at most 1 MiB), or why it
// cannot be read.
[[nodiscard]] Result<std::string, std::string> read_call_text();

}  // namespace cli::detail
