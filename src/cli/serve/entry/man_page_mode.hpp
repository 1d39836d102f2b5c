#pragma once
/// @file
/// The man page as run_tool() serves it: `<TOOL>_MAN=1 tool | man -l -`.
/// A tool asks for it with run_tool()'s last argument,
/// `{.man_page = cli::serve_man_page}` (or ParsedTool::man_page), and links
/// its code only then.
///
/// The page is cli::man_page() of the tool's tree with the sections the
/// entry knows: COMPLETION (its `<TOOL>_COMPLETE`), EXIT STATUS (0, 2, 71,
/// 74), ENVIRONMENT (the terminal's variables and the tool's own), dated by
/// SOURCE_DATE_EPOCH when it is set (a reproducible build), else today (UTC).

#include <span>
#include <string>
#include <string_view>

#include "cli/serve/entry/program.hpp"

namespace cli {

/// `<TOOL>_MAN=SECTION`: the man page on standard output; a section other
/// than 1, or arguments after the program's name, refused.
[[nodiscard]] int serve_man_page(const detail::ModeContext& context, std::string_view section,
                                 std::span<const std::string> words);

}  // namespace cli
