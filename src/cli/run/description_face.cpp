/*
 * Prints a JSON description of the tool: "tools" covers the whole tree and takes no words, while
 * "json" describes the command its words lead to. The form is checked before the tree is obtained,
 * so a bad value costs no build.
 */
#include <optional>

#include "cli/machine/grammar_json.hpp"
#include "cli/machine/tool_json.hpp"
#include "cli/run/faces.hpp"
#include "cli/text/escape.hpp"

namespace cli::detail {

int serve_description(const Face& face, std::string_view form, std::span<const std::string> args) {
  const std::string name(face.program.name);
  const std::string variable = face.variable("DESCRIBE");
  if (form != "json" && form != "tools") {
    return refuse(
        face, variable + " is " + cli::quoted(form) + ", which names no description " + name + " writes (json, tools)");
  }
  std::optional<Command> storage;
  const Command& root = face.program.tree(storage);
  if (form == "tools") {
    if (!args.empty()) return refuse(face, "with " + variable + "=tools, " + name + " takes no arguments");
    return write_out(face, tools_json(root) + "\n");
  }
  const Command* command = visible_subcommand(root, args);
  if (command == nullptr) {
    std::string line = name;
    for (const std::string& word : args) line += " " + word;
    return refuse(face, "there is no command " + cli::quoted(line) + " to describe");
  }
  // For "vorn" with the words "live" and "start", the path has three entries and the last argument
  // below is 2. The entries are views into `args`, not copies.
  std::vector<std::string_view> path{face.program.name};
  path.insert(path.end(), args.begin(), args.end());
  return write_out(face, grammar_json(*command, path, args.size()) + "\n");
}

}  // namespace cli::detail
