#pragma once
// What the terminal stage asks of the system about the stream it writes to:
// whether it is a terminal, its width, whether it shows styles, and what a
// reader that has gone means. Internal to the engine.

#include <cstddef>

namespace cli::platform {

/// Whether `fd` is a terminal (on Windows, a console).
[[nodiscard]] bool is_terminal(int fd);

/// The terminal's width in columns, or 0 when `fd` is none or does not say.
[[nodiscard]] std::size_t terminal_width(int fd);

/// Whether the terminal `fd` shows ANSI styles. Always on POSIX systems; on
/// Windows when the console does virtual-terminal processing, which is
/// switched on here if it can be (a legacy console cannot).
[[nodiscard]] bool shows_styles(int fd);

/// A write found that the reader of a pipe has gone: on POSIX systems the
/// process ends as SIGPIPE ends it (quietly, like other Unix tools). Windows
/// has no such signal: this returns, and the failure is reported as any other.
void reader_gone();

}  // namespace cli::platform
