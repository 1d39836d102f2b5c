// vorn-gen: writes the man page of vorn to stdout.

#include <cstdio>
#include <string>
#include <string_view>

#include "generators.hpp"
#include "vorn/grammar/grammar.hpp"

namespace {

constexpr std::string_view usage = "usage: vorn-gen man\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  const std::string_view format = argv[1];
  const cli::Command root = vorn::build_root_command();
  const cligen::ProgramInfo program{std::string(vorn::tool_name), std::string(vorn::tool_about),
                                    std::string(vorn::tool_version), std::string(vorn::completion_variable)};
  std::string output;
  if (format == "man") {
    output = cligen::man_page(root, program);
  } else {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  return std::fputs(output.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
