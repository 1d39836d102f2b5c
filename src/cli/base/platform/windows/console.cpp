// The console and the standard streams on Windows. Every stream is put in
// binary mode before it is read or written, so that bytes pass as on POSIX
// systems (the C runtime's text mode would write "\n" as CRLF); text for a
// console goes to it as UTF-16.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "cli/base/platform/console.hpp"
#include "cli/base/platform/streams.hpp"
#include "cli/base/platform/utf16.hpp"

namespace cli {
namespace {

// The console behind `fd`, or nothing.
HANDLE console_of(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) return nullptr;
  return handle;
}

// One call moves at most this much: the runtime counts in unsigned int.
constexpr std::size_t largest_transfer = INT_MAX;

}  // namespace

std::ptrdiff_t read_bytes(int fd, std::span<char> buffer) {
  _setmode(fd, _O_BINARY);
  return _read(fd, buffer.data(), static_cast<unsigned int>(std::min(buffer.size(), largest_transfer)));
}

std::ptrdiff_t write_bytes(int fd, std::string_view text) {
  // A console shows UTF-16: UTF-8 written as bytes would be read in its code page.
  HANDLE console = console_of(fd);
  if (console != nullptr && text.size() <= largest_transfer) {
    const std::u16string units = utf16::units_of(text);
    const std::wstring wide(units.begin(), units.end());
    DWORD written = 0;
    if (WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0 &&
        written == wide.size()) {
      return static_cast<std::ptrdiff_t>(text.size());
    }
  }
  _setmode(fd, _O_BINARY);
  SetLastError(ERROR_SUCCESS);  // a failure before any system call (a bad descriptor) leaves it so
  const int written = _write(fd, text.data(), static_cast<unsigned int>(std::min(text.size(), largest_transfer)));
  // The runtime reports a pipe whose reader has gone as EINVAL; it is EPIPE, as on POSIX systems.
  const DWORD cause = GetLastError();
  if (written < 0 && errno == EINVAL && (cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE)) errno = EPIPE;
  return written;
}

int close_stream(int fd) { return _close(fd); }

namespace platform {

bool is_terminal(int fd) { return console_of(fd) != nullptr; }

std::size_t terminal_width(int fd) {
  HANDLE console = console_of(fd);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console == nullptr || GetConsoleScreenBufferInfo(console, &info) == 0) return 0;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? static_cast<std::size_t>(columns) : 0;
}

bool shows_styles(int fd) {
  HANDLE console = console_of(fd);
  DWORD mode = 0;
  if (console == nullptr || GetConsoleMode(console, &mode) == 0) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void reader_gone() {}

}  // namespace platform
}  // namespace cli
