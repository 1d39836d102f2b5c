/*
 * Derives the name to show for a program from its first argument.
 */
#include "cli/output/program_name.hpp"

#include "cli/text/escape.hpp"

namespace cli {

std::string_view program_name(std::span<const std::string> args) {
  if (args.empty()) return {};
  std::string_view name = args.front();
  std::size_t slash = name.rfind('/');
  // The view borrows from `args`: "/usr/bin/vorn" gives "vorn", and "bin/" gives an empty name.
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string shown_program_name(std::span<const std::string> args, std::string_view fallback) {
  const std::string_view name = program_name(args);
  return name.empty() ? std::string(fallback) : escaped(name);
}

}  // namespace cli
