#pragma once
// What is left of the program's command line once the harness has taken its
// own --gtest_* options: name filter words, a help request or a mistake.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cli_parse {

inline constexpr std::string_view usage_text =
    "usage: cli_parse [--gtest_* options] [NAME...]\n"
    "  Runs the cases whose name contains one of the NAME words, or every case without any;\n"
    "  --gtest_filter then narrows the selection further. --help lists the harness's options.\n";

struct CommandLine {
  std::vector<std::string_view> name_words;
  bool help = false;                               // the harness has printed its help and runs nothing
  std::optional<std::string_view> unknown_option;  // the first word that looks like an option but is none
};

// Reads the words after the program name.
[[nodiscard]] CommandLine read_command_line(std::span<char* const> words);

// A case runs if no word is given or its name contains one of them.
[[nodiscard]] bool is_selected(std::string_view case_name, std::span<const std::string_view> name_words);

}  // namespace cli_parse
