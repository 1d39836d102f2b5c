#include "cli/serve/entry/external_subcommand.hpp"

#include <unistd.h>

#include <vector>

#include "cli/base/platform/external_program.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/parse/read/reader.hpp"
#include "cli/parse/read/response_files.hpp"

namespace cli::detail {
namespace {

// The status of a program found but not started, as a shell gives it.
constexpr int not_started_status = 126;

// Where in `words` the reader stops at a root word, where a subcommand goes,
// that names none: its index, or none when it stops elsewhere (in a `help`
// chain too) or not at all.
std::optional<std::size_t> unknown_root_word(const Command& root, std::span<const std::string> words) {
  for (std::size_t end = 2; end <= words.size(); ++end) {
    const Result<CursorState, Error> read = read_expanded_up_to_cursor(root, words.first(end));
    if (read) continue;
    if (read.error().kind() != ErrorKind::UnknownSubcommand || read.error().word() != words[end - 1]) {
      return std::nullopt;
    }
    const Result<CursorState, Error> before = read_expanded_up_to_cursor(root, words.first(end - 1));
    // A word of a `help` chain asks for help, whatever it names.
    if (!before || before->depth != 0 || before->awaiting_value != nullptr || before->help) return std::nullopt;
    return end - 1;
  }
  return std::nullopt;
}

}  // namespace

const ExternalSubcommandEntry external_subcommand_entry{&run_external_subcommand};

std::optional<int> run_external_subcommand(const Command& root, std::span<const std::string> args) {
  const ExternalSubcommands* external = root.external_subcommands();
  if (external == nullptr) return std::nullopt;
  std::vector<std::string> words(args.begin(), args.end());
  if (const ResponseFiles* files = root.response_files()) {
    Result<std::vector<std::string>, Error> expanded = files->reader->expand(args);
    if (!expanded) return std::nullopt;
    words = std::move(*expanded);
  }
  const std::optional<std::size_t> at = unknown_root_word(root, words);
  if (!at) return std::nullopt;
  const std::string prefix = std::string(root.name()) + "-";
  const std::optional<platform::ExternalProgram> program = external->runner->find(prefix, words[*at]);
  if (!program) return std::nullopt;
  std::vector<std::string> passed;
  passed.reserve(words.size() - *at);
  passed.push_back(prefix + words[*at]);
  passed.insert(passed.end(), words.begin() + static_cast<std::ptrdiff_t>(*at) + 1, words.end());
  const Result<int, std::string> status = external->runner->run(program->path, passed);
  if (status) return *status;
  const std::string line =
      std::string(root.name()) + ": cannot run " + cli::quoted(program->path) + ": " + status.error() + "\n";
  static_cast<void>(emit(STDERR_FILENO, line, root.name()));
  return not_started_status;
}

}  // namespace cli::detail
