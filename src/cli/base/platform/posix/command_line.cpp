// The command line on POSIX systems: main's words are the bytes the program
// was started with.
#include "cli/base/platform/command_line.hpp"

namespace cli::platform {

std::vector<std::string> command_line_words(std::span<const char* const> argv) {
  std::vector<std::string> words;
  words.reserve(argv.size());
  for (const char* word : argv) words.emplace_back(word != nullptr ? word : "");
  return words;
}

std::string_view program_file_name(std::string_view first_word) {
  const std::size_t slash = first_word.rfind('/');
  return slash == std::string_view::npos ? first_word : first_word.substr(slash + 1);
}

}  // namespace cli::platform
