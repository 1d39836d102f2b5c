// The parser's side of check_call_agreement.py. With --tools, prints the
// tools as VORN_DESCRIBE=tools does; else reads one tool call a line on stdin
// and prints a verdict a line, as VORN_CALL=json VORN_OUTPUT=json vorn reaches
// it (cli::read_call, then the parse): "accept", or "refuse" and the error as
// JSON (its kind, parameter and the rest), e.g.
//   refuse {"kind":"invalid_value",...,"parameter":"seconds",...}

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/machine/error_json.hpp"
#include "cli/machine/tool_json.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/parse/parse.hpp"

int main(int argc, char** argv) {
  const cli::Command root = vorn::build_root_command();
  if (argc > 1 && std::string_view(argv[1]) == "--tools") {
    std::cout << cli::tools_json(root) << '\n';
    return std::cout.flush() ? 0 : 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    const auto called = cli::read_call(root, vorn::tool_name, line);
    if (!called) {
      std::cout << "refuse " << cli::error_json(called.error()) << '\n';
      continue;
    }
    const auto parsed = vorn::try_parse_cli(*called);
    if (parsed) {
      std::cout << "accept\n";
    } else {
      std::cout << "refuse " << cli::error_json(cli::call_error(root, *called, parsed.error())) << '\n';
    }
  }
  return std::cout.flush() ? 0 : 1;
}
