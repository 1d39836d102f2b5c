/*
 * Writes finished text to a descriptor and turns the outcome into an exit status. An error goes
 * from a report() overload to report_as(), which picks the stream, renders for it and calls
 * emit(); running out of memory skips rendering. emit() loops in write_all() and hands a failure
 * to write_failed(). Standard output takes one emit() per process, since that call closes it.
 */
#include "cli/terminal/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cli {
namespace {

bool is_set(const std::optional<std::string_view>& value) { return value.has_value() && !value->empty(); }

bool wants_styles(int fd, const Environment& environment) {
  if (is_set(environment("NO_COLOR"))) return false;
  // Decided before isatty(), so forced styles reach a pipe; a value of "0" falls through to the
  // terminal checks rather than turning styles off.
  if (const auto force = environment("CLICOLOR_FORCE"); is_set(force) && *force != "0") return true;
  if (isatty(fd) == 0) return false;
  if (environment("TERM") == "dumb") return false;
  // An unset variable compares unequal to "0", so a plain terminal gets styles.
  return environment("CLICOLOR") != "0";
}

std::size_t width_for(int fd, const Environment& environment) {
  if (const auto columns = environment("COLUMNS")) {
    std::size_t width = 0;
    const char* end = columns->data() + columns->size();
    auto [stop, status] = std::from_chars(columns->data(), end, width);
    // The whole value must parse: "80" gives 80, while "80x", "0", an empty value or one too large
    // for size_t falls through to the terminal's width.
    if (status == std::errc() && stop == end && width > 0) return width;
  }
  winsize size{};
  if (isatty(fd) != 0 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 0;
}

// Writes everything, resuming after interrupted or partial writes; 0 or an errno.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int write_failed(int fd, int error, std::string_view program) {
  if (error == EPIPE) {
    // The reader is gone: stop as a tool killed by SIGPIPE does.
    std::signal(SIGPIPE, SIG_DFL);
    // With the default action restored this normally ends the process; if SIGPIPE is blocked,
    // raise() returns and the failure is reported below.
    std::raise(SIGPIPE);
  }
  if (fd == STDERR_FILENO) return write_failure_status;  // nowhere left to say so
  std::string line(program);
  if (!line.empty()) line += ": ";
  line += "cannot write to ";
  line += fd == STDOUT_FILENO ? "standard output" : "output";
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  static_cast<void>(write_all(STDERR_FILENO, line));
  return write_failure_status;
}

int report_as(const Error& error, std::string_view program, const Environment& environment) {
  if (error.kind() == ErrorKind::OutOfMemory) {
    // One line, written in pieces: there may be no memory for anything more.
    if (!program.empty()) {
      static_cast<void>(write_all(STDERR_FILENO, program));
      static_cast<void>(write_all(STDERR_FILENO, ": "));
    }
    static_cast<void>(write_all(STDERR_FILENO, error.message()));
    static_cast<void>(write_all(STDERR_FILENO, "\n"));
    return out_of_memory_status;
  }
  const int fd = error.use_stderr() ? STDERR_FILENO : STDOUT_FILENO;
  const int status = emit(fd, error.render(render_options_for(fd, environment)), program);
  return status != 0 ? status : error.exit_status();
}

}  // namespace

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string_view> {
    // getenv() needs a terminated string, which a view does not promise, hence the copy. The
    // returned view points into the environment, so changing the variable can invalidate it.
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
  // The text is already written here, so an interrupted close() is not counted as a failure. Other
  // descriptors stay open for later messages.
  if (fd == STDOUT_FILENO && ::close(fd) != 0 && errno != EINTR) return write_failed(fd, errno, program);
  return 0;
}

// No fallback name here: an empty one makes write_failed() leave out the "PROGRAM: " part.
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
