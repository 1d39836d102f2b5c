// The terminal and the standard streams on POSIX systems.
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

#include "cli/base/platform/console.hpp"
#include "cli/base/platform/streams.hpp"

namespace cli {

// A single read() without a retry: a short count, or -1 with EINTR after a signal, is passed on to
// the caller.
std::ptrdiff_t read_bytes(int fd, std::span<char> buffer) { return ::read(fd, buffer.data(), buffer.size()); }

std::ptrdiff_t write_bytes(int fd, std::string_view text) { return ::write(fd, text.data(), text.size()); }

int close_stream(int fd) { return ::close(fd); }

namespace platform {

bool is_terminal(int fd) { return isatty(fd) != 0; }

std::size_t terminal_width(int fd) {
  winsize size{};
  if (isatty(fd) != 0 && ioctl(fd, TIOCGWINSZ, &size) == 0) return size.ws_col;
  return 0;
}

bool shows_styles(int /*fd*/) { return true; }

void reader_gone() {
  // The default action has to be restored first: were SIGPIPE ignored or handled, raise() would
  // not end the process.
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
}

}  // namespace platform
}  // namespace cli
