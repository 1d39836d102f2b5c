#pragma once
// For tests that run a program: everything a descriptor gives until its end.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace test_support {

// Reads `fd` to its end (or, for a pseudo-terminal, to the EIO that follows
// its last writer), retrying reads a signal interrupted.
inline std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return text;
    }
  }
}

}  // namespace test_support
