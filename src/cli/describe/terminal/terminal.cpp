/*
 * Text to print goes through emit(), which writes it in full and turns a failure into one line on
 * standard error and an exit status. The report() overloads differ only in which program name they
 * hand to report_as(), which picks the stream, has the error rendered for it and passes the result
 * to emit(). Width and styles are worked out per descriptor from the given Environment and the
 * platform layer. Emitting to standard output ends by closing it, so that has to be the last
 * output there.
 */
#include "cli/describe/terminal/terminal.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/base/platform/console.hpp"
#include "cli/base/platform/streams.hpp"

namespace cli {
namespace {

constexpr int stdout_fd = 1;
constexpr int stderr_fd = 2;

bool is_set(const std::optional<std::string_view>& value) { return value.has_value() && !value->empty(); }

// The order of the tests is the precedence: NO_COLOR beats CLICOLOR_FORCE, which beats the
// terminal check, TERM and CLICOLOR. An unset variable compares unequal to any text, so a missing
// TERM or CLICOLOR does not turn styles off.
bool wants_styles(int fd, const Environment& environment) {
  if (is_set(environment("NO_COLOR"))) return false;
  if (const auto force = environment("CLICOLOR_FORCE"); is_set(force) && *force != "0") return true;
  if (!platform::is_terminal(fd)) return false;
  if (environment("TERM") == "dumb") return false;
  return environment("CLICOLOR") != "0" && platform::shows_styles(fd);
}

std::size_t width_for(int fd, const Environment& environment) {
  if (const auto columns = environment("COLUMNS")) {
    std::size_t width = 0;
    const char* end = columns->data() + columns->size();
    auto [stop, status] = std::from_chars(columns->data(), end, width);
    // The whole value must be a positive number: "100" gives 100, while "100x", "0", an empty
    // value or one too large falls back to the terminal's width.
    if (status == std::errc() && stop == end && width > 0) return width;
  }
  return platform::terminal_width(fd);
}

// Writes everything, resuming after interrupted or partial writes; 0 or an errno.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const std::ptrdiff_t written = write_bytes(fd, text);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // After 4 of 10 bytes were written, the next round starts at the fifth.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int write_failed(int fd, int error, std::string_view program) {
  if (error == EPIPE) {
    // The reader is gone: stop as the platform stops a tool then, if it does.
    platform::reader_gone();
  }
  if (fd == stderr_fd) return write_failure_status;  // nowhere left to say so
  std::string line(program);
  if (!line.empty()) line += ": ";
  line += "cannot write to ";
  line += fd == stdout_fd ? "standard output" : "output";
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  static_cast<void>(write_all(stderr_fd, line));
  return write_failure_status;
}

// Running out of memory is handled before render(), which builds new strings. Otherwise a failed
// write takes precedence over the error's own exit status.
int report_as(const Error& error, std::string_view program, const Environment& environment) {
  if (error.kind() == ErrorKind::OutOfMemory) {
    // One line, written in pieces: there may be no memory for anything more.
    if (!program.empty()) {
      static_cast<void>(write_all(stderr_fd, program));
      static_cast<void>(write_all(stderr_fd, ": "));
    }
    static_cast<void>(write_all(stderr_fd, error.message()));
    static_cast<void>(write_all(stderr_fd, "\n"));
    return out_of_memory_status;
  }
  const int fd = error.use_stderr() ? stderr_fd : stdout_fd;
  const int status = emit(fd, error.render(render_options_for(fd, environment)), program);
  return status != 0 ? status : error.exit_status();
}

}  // namespace

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string_view> {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy. The
    // returned view points into the process environment, so changing that variable can invalidate
    // it.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
  };
}

RenderOptions render_options_for(int fd, const Environment& environment) {
  return RenderOptions{.width = width_for(fd, environment), .styled = wants_styles(fd, environment)};
}

int emit(int fd, std::string_view text, std::string_view program) {
  if (const int error = write_all(fd, text); error != 0) return write_failed(fd, error, program);
  // The close is tried only after a complete write, and an interrupted close counts as success.
  if (fd == stdout_fd && close_stream(fd) != 0 && errno != EINTR) return write_failed(fd, errno, program);
  return 0;
}

int report(const Error& error, const Environment& environment) {
  return report_as(error, error.program(), environment);
}

int report(const Error& error, const Command& root, const Environment& environment) {
  return report_as(error, error.program().empty() ? root.name() : std::string_view(error.program()), environment);
}

int report(const Error& error, std::string_view program, const Environment& environment) {
  return report_as(error, error.program().empty() ? program : std::string_view(error.program()), environment);
}

}  // namespace cli
