#include "command_line.hpp"

#include <algorithm>
#include <array>

namespace cli_parse {
namespace {

// The harness shows its help for these and leaves them on the command line.
constexpr std::array<std::string_view, 4> help_words = {"--help", "-h", "-?", "/?"};

}  // namespace

CommandLine read_command_line(std::span<char* const> words) {
  CommandLine command_line;
  for (const std::string_view word : words) {
    if (std::ranges::find(help_words, word) != help_words.end()) {
      command_line.help = true;
    } else if (word.starts_with('-')) {
      if (!command_line.unknown_option) command_line.unknown_option = word;
    } else {
      command_line.name_words.push_back(word);
    }
  }
  return command_line;
}

bool is_selected(std::string_view case_name, std::span<const std::string_view> name_words) {
  // No words select every case; otherwise one match is enough, so "ring" picks both parse_ring and
  // parse_ring_without_from.
  return name_words.empty() || std::ranges::any_of(name_words, [case_name](std::string_view word) {
           return case_name.find(word) != std::string_view::npos;
         });
}

}  // namespace cli_parse
