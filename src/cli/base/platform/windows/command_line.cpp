// The command line on Windows: the wide command line, split as the C runtime
// splits it, as UTF-8 (a lone surrogate as WTF-8, see utf16.hpp).
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "cli/base/platform/command_line.hpp"
#include "cli/base/platform/utf16.hpp"

namespace cli::platform {
namespace {

std::vector<std::string> words_of(std::span<const char* const> argv) {
  std::vector<std::string> words;
  words.reserve(argv.size());
  for (const char* word : argv) words.emplace_back(word != nullptr ? word : "");
  return words;
}

// Whether `argv` holds the words of the process's own vector: main's is a copy
// of the C runtime's (__argv), so the words are compared, not the pointers.
bool is_process_argv(std::span<const char* const> argv) {
  if (argv.empty() || __argv == nullptr || argv.size() != static_cast<std::size_t>(__argc)) return false;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    if (argv[i] == nullptr || __argv[i] == nullptr || std::strcmp(argv[i], __argv[i]) != 0) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> command_line_words(std::span<const char* const> argv) {
  // Words a caller made up itself are taken as they are, as UTF-8.
  if (!is_process_argv(argv)) return words_of(argv);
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
