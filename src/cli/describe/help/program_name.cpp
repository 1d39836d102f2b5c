/*
 * Takes the program's name from the first word of the command line, and gives the caller's
 * fallback when there are no words or the name is empty.
 */
#include "cli/describe/help/program_name.hpp"

#include "cli/base/platform/command_line.hpp"
#include "cli/base/text/escape.hpp"

namespace cli {

std::string_view program_name(std::span<const std::string> args) {
  if (args.empty()) return {};
  return platform::program_file_name(args.front());
}

std::string shown_program_name(std::span<const std::string> args, std::string_view fallback) {
  const std::string_view name = program_name(args);
  return name.empty() ? std::string(fallback) : escaped(name);
}

}  // namespace cli
