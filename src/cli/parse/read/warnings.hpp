#pragma once
/// @file
/// What a parse accepted but warns about (a deprecated argument, value or
/// alias), kept beside its result for whoever prints it.
///
/// A parse leaves its warnings on the thread that ran it, whatever layer
/// called it (a records parse, a tool's own), so that the entry can print
/// them without every layer passing them up: run_tool() takes them after
/// each run and prints each on standard error as `warning: ...`, or under
/// `<TOOL>_OUTPUT=json` as the result's `warnings` member. A tool that calls
/// cli::parse itself takes them with take_warnings().

#include <string>
#include <string_view>
#include <vector>

namespace cli {

/// The warnings left since the last take on this thread, each once: an alias
/// as the parse read it, then, command by command, the arguments and values
/// in the order the command declares their deprecations. None are left after it.
[[nodiscard]] std::vector<std::string> take_warnings();

namespace detail {
/// Leaves `text` (without "warning: ") unless the same text is already left.
void leave_warning(std::string text);
}  // namespace detail

}  // namespace cli
