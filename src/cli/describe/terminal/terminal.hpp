#pragma once
/// @file
/// Printing what a command line leads to as users of a terminal expect:
/// styles and width chosen for the stream the text goes to and the
/// environment, every write checked.
///
/// Styles: on a terminal, unless NO_COLOR is set and not empty, TERM is
/// "dumb" or CLICOLOR is "0" (on Windows, a console that does or can be
/// switched to virtual-terminal processing); also into a pipe or file when
/// CLICOLOR_FORCE is set and not "0" (NO_COLOR still wins). Width: COLUMNS when it holds a
/// positive whole number, else the terminal's width, else unwrapped.

#include <functional>
#include <optional>
#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"

namespace cli {

/// Looks up an environment variable; tests pass their own.
using Environment = std::function<std::optional<std::string_view>(std::string_view name)>;
/// The process's own environment (getenv).
[[nodiscard]] Environment process_environment();

/// The layout for text written to `fd`: styles and width as the file's
/// comment describes.
[[nodiscard]] RenderOptions render_options_for(int fd, const Environment& environment);

/// The exit status after output could not be written (EX_IOERR of sysexits.h).
inline constexpr int write_failure_status = 74;

/// The environment variables render_options_for() reads, with what each does,
/// for manuals.
struct EnvironmentVariable {
  std::string_view name;    ///< e.g. "NO_COLOR"
  std::string_view effect;  ///< one or two sentences, for a manual
};
/// Every variable render_options_for() reads.
// [terminal-environment]
inline constexpr EnvironmentVariable terminal_environment[] = {
    {"NO_COLOR", "When set and not empty, no styles are used, not even on a terminal."},
    {"CLICOLOR", "When 0, no styles are used on a terminal."},
    {"CLICOLOR_FORCE", "When set and not 0, styles are used also into a pipe or a file (NO_COLOR still wins)."},
    {"COLUMNS",
     "A positive whole number: the width to wrap help and errors at, also into a pipe or a file. "
     "Otherwise the terminal's width is used, and output that is not a terminal is not wrapped."},
    {"TERM", "When dumb, no styles are used."},
};
// [terminal-environment]

/// Writes all of `text` to `fd` and, for standard output, closes it, so that
/// a failure the system reports only then (a full disk) is seen too. Returns
/// 0, or after a failure: for a pipe whose reader has gone, ends the process
/// as SIGPIPE does (quietly, like other Unix tools; Windows has no SIGPIPE and
/// goes on as for any failure); otherwise prints one line
/// "PROGRAM: cannot write to standard output: REASON" on standard error
/// (without "PROGRAM: " when `program` is empty) and returns
/// write_failure_status. The bytes are written as they are (on Windows too:
/// no CRLF).
[[nodiscard]] int emit(int fd, std::string_view text, std::string_view program);

/// A failed parse or a display, printed to the stream it belongs on (help and
/// version to standard output, everything else to standard error), laid out
/// for that stream. Returns the exit status: the error's own, or
/// write_failure_status; for running out of memory, one line
/// "PROGRAM: out of memory" and out_of_memory_status. PROGRAM is the name the
/// error carries (Error::program(), which cli::parse sets); an error without
/// one has its lines written without it.
[[nodiscard]] int report(const Error& error, const Environment& environment);
/// The same for an error that may carry no name, one made outside a parse
/// such as running out of memory: PROGRAM is then the root command's name.
[[nodiscard]] int report(const Error& error, const Command& root, const Environment& environment);
/// The same with the program's name given: PROGRAM is `program` when the
/// error carries no name of its own.
[[nodiscard]] int report(const Error& error, std::string_view program, const Environment& environment);

}  // namespace cli
