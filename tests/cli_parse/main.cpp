// The parse test program: runs the named cases of the vorn command line.
// Exit status 0 when every case that ran passed, 101 otherwise or when the
// command line is invalid.

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <span>

#include "command_line.hpp"
#include "harness.hpp"

namespace {
constexpr int failed_status = 101;
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const auto args = std::span<char* const>(argv, static_cast<std::size_t>(argc));
  const auto words = args.empty() ? args : args.subspan(1);  // after the program name
  const cli_parse::CommandLine command_line = cli_parse::read_command_line(words);
  if (command_line.unknown_option) {
    std::cerr << "cli_parse: unknown option '" << *command_line.unknown_option << "'\n" << cli_parse::usage_text;
    return failed_status;
  }
  if (command_line.help) std::cout << '\n' << cli_parse::usage_text;
  cli_parse::register_cases(command_line.name_words);
  return RUN_ALL_TESTS() == 0 ? 0 : failed_status;
}
