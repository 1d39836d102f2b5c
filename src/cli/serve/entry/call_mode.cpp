#include <unistd.h>

#include <cerrno>
#include <string>

#include "cli/base/platform/streams.hpp"
#include "cli/serve/entry/modes.hpp"

namespace cli::detail {
namespace {

// A tool call is a few hundred bytes; more than this is not one.
constexpr std::size_t max_call_size = std::size_t{1} << 20U;

}  // namespace

Result<std::string, std::string> read_call_text() {
  std::string input;
  char buffer[4096];
  while (true) {
    const std::ptrdiff_t got = read_bytes(STDIN_FILENO, buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;  // a signal came before any byte
    if (got < 0) return Unexpected(std::string("cannot read the tool call from standard input"));
    input.append(buffer, static_cast<std::size_t>(got));
    if (input.size() > max_call_size) {
      return Unexpected("the tool call on standard input is larger than " + std::to_string(max_call_size) + " bytes");
    }
  }
  return input;
}

}  // namespace cli::detail
