// Prints the grammar descriptions and tool descriptions of the engine's
// value-rule test grammar (tests/engine/value_grammar.hpp), one document a
// line, as describe_documents does for vorn: for validate_descriptions.py and
// validate_value_parameters.py.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/value_grammar.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"

namespace {

void describe_all(const cli::Command& command, std::vector<std::string_view>& path, std::string& out) {
  out += "{\"describe\":" + cli::grammar_json(command, path, path.size() - 1) + "}\n";
  for (const cli::Command& sub : command.subcommands()) {
    path.push_back(sub.name());
    describe_all(sub, path, out);
    path.pop_back();
  }
}

}  // namespace

int main() {
  const cli::Command root = net::grammar();
  std::vector<std::string_view> path{"net"};
  std::string out;
  describe_all(root, path, out);
  out += "{\"tools\":" + cli::tools_json(root) + "}\n";
  return std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
