// Prints the documents that VORN_DESCRIBE writes (and those of the engine
// tests' notes grammar), one a line, for
// validate_descriptions.py: {"describe":<grammar of the root or one visible
// subcommand>} for every command of the tree, then {"tools":<the tools>}.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/notes_grammar.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"

namespace {

void describe_all(const cli::Command& command, std::vector<std::string_view>& path, std::string& out) {
  out += "{\"describe\":" + cli::grammar_json(command, path, path.size() - 1) + "}\n";
  for (const cli::Command& sub : command.subcommands()) {
    if (sub.is_hidden()) continue;
    path.push_back(sub.name());
    describe_all(sub, path, out);
    path.pop_back();
  }
}

}  // namespace

int main() {
  const cli::Command root = vorn::build_root_command();
  std::vector<std::string_view> path{vorn::tool_name};
  std::string out;
  describe_all(root, path, out);
  out += "{\"tools\":" + cli::tools_json(root) + "}\n";
  // A grammar of the engine's tests that declares every argument action.
  const cli::Command notes_root = notes::grammar();
  std::vector<std::string_view> notes_path{notes_root.name()};
  describe_all(notes_root, notes_path, out);
  out += "{\"tools\":" + cli::tools_json(notes_root) + "}\n";
  return std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
