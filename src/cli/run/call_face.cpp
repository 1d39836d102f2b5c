#include <unistd.h>

#include <cerrno>
#include <optional>

#include "cli/json/json_reader.hpp"
#include "cli/machine/tool_json.hpp"
#include "cli/run/faces.hpp"

namespace cli::detail {
namespace {

// A tool call is a few hundred bytes; more than this is not one.
constexpr std::size_t max_call_size = std::size_t{1} << 20U;

}  // namespace

Result<std::vector<std::string>, std::string> read_call(const Face& face) {
  std::string input;
  char buffer[4096];
  while (true) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;  // a signal came before any byte
    if (got < 0) return Unexpected(std::string("cannot read the tool call from standard input"));
    input.append(buffer, static_cast<std::size_t>(got));
    if (input.size() > max_call_size) {
      return Unexpected("the tool call on standard input is larger than " + std::to_string(max_call_size) + " bytes");
    }
  }
  const Result<JsonValue, std::string> call = read_json(input);
  if (!call) return Unexpected("the tool call is not JSON: " + call.error());
  std::optional<Command> storage;
  return to_argv(face.program.tree(storage), face.program.name, *call);
}

}  // namespace cli::detail
