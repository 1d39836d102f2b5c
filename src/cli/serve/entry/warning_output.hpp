#pragma once
// The warnings a run's parse left (cli::take_warnings), printed with its
// result. Internal to the entry.

#include <span>
#include <string>

#include "cli/serve/entry/modes.hpp"
#include "cli/serve/entry/program.hpp"
#include "cli/serve/entry/tool_output.hpp"

namespace cli::detail {

// As text, one `warning: ...` line each on standard error, now. As JSON,
// a `"warnings"` member of the printed result when it is one JSON object
// (`output` is rewritten with it); else, one object `{"warnings":[...]}` on
// standard error. Returns the status of the write: 0 when written.
[[nodiscard]] int print_warnings(const ModeContext& context, std::span<const std::string> warnings, OutputForm form,
                                 ToolOutput& output);

}  // namespace cli::detail
