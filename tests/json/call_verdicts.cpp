// The parser's side of check_call_agreement.py. With --tools, prints the
// tools as VORN_DESCRIBE=tools does; else reads one tool call a line on stdin
// and prints a verdict a line, as VORN_CALL=json VORN_OUTPUT=json vorn reaches
// it (cli::read_call, then the parse): "accept", or "refuse" and the error as
// JSON (its kind, parameter and the rest), e.g.
//   refuse {"kind":"invalid_value",...,"parameter":"seconds",...}
// With "fleet" first, the same for the engine's fleet test grammar, whose
// tools two levels down take the globals of both commands above.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/fleet_grammar.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/parse/try_parse_cli.hpp"

int main(int argc, char** argv) {
  // "fleet" first: the fleet grammar, parsed by the engine alone, in place of vorn's.
  const bool fleet = argc > 1 && std::string_view(argv[1]) == "fleet";
  const cli::Command root = fleet ? fleet::grammar() : vorn::build_root_command();
  const std::string_view program = fleet ? "ship" : vorn::tool_name;
  if (argc > (fleet ? 2 : 1) && std::string_view(argv[fleet ? 2 : 1]) == "--tools") {
    std::cout << cli::tools_json(root) << '\n';
    return std::cout.flush() ? 0 : 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    const auto called = cli::read_call(root, program, line);
    if (!called) {
      std::cout << "refuse " << cli::error_json(called.error()) << '\n';
      continue;
    }
    std::optional<cli::Error> refused;
    if (fleet) {
      if (auto parsed = cli::parse(root, *called); !parsed) refused = parsed.error();
    } else if (auto parsed = vorn::try_parse_cli(*called); !parsed) {
      refused = parsed.error();
    }
    if (!refused) {
      std::cout << "accept\n";
    } else {
      std::cout << "refuse " << cli::error_json(cli::call_error(root, *called, *refused)) << '\n';
    }
  }
  return std::cout.flush() ? 0 : 1;
}
