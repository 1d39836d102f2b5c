// The command line on Windows: the wide command line, split as the C runtime
// splits it, as UTF-8 (a lone surrogate as WTF-8, see utf16.hpp).
#include <windows.h>

#include <cstdlib>

#include "cli/platform/command_line.hpp"
#include "cli/platform/utf16.hpp"

namespace cli::platform {
namespace {

std::vector<std::string> words_of(std::span<const char* const> argv) {
  std::vector<std::string> words;
  words.reserve(argv.size());
  for (const char* word : argv) words.emplace_back(word != nullptr ? word : "");
  return words;
}

}  // namespace

std::vector<std::string> command_line_words(std::span<const char* const> argv) {
  // Words a caller made up itself are taken as they are, as UTF-8.
  if (argv.empty() || argv.data() != __argv) return words_of(argv);
  const wchar_t* line = GetCommandLineW();
  std::u16string units;
  for (; line != nullptr && *line != L'\0'; ++line) units += static_cast<char16_t>(*line);
  std::vector<std::string> words;
  for (const std::u16string& word : utf16::split_command_line(units)) words.push_back(utf16::wtf8_of(word));
  return words;
}

std::string_view program_file_name(std::string_view first_word) {
  const std::size_t separator = first_word.find_last_of("/\\");
  std::string_view name = separator == std::string_view::npos ? first_word : first_word.substr(separator + 1);
  constexpr std::string_view suffix = ".exe";
  if (name.size() > suffix.size()) {
    const std::string_view end = name.substr(name.size() - suffix.size());
    bool same = true;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
      const char c = end[i];
      same = same && (c == suffix[i] || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == suffix[i]));
    }
    if (same) name.remove_suffix(suffix.size());
  }
  return name;
}

}  // namespace cli::platform
