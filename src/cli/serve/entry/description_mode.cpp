/*
 * Writes the tool's description as JSON in the form asked for: "tools" takes the whole tree and no
 * arguments, "json" the one command that the arguments name. The settings forms are first offered
 * to the tool's config files, if it has them; when nothing there serves them, they meet the same
 * refusal as an unknown form.
 */
#include <optional>

#include "cli/base/text/escape.hpp"
#include "cli/serve/entry/modes.hpp"
#include "cli/serve/entry/settings_mode.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"

namespace cli::detail {

int serve_description(const ModeContext& context, std::string_view form, std::span<const std::string> args) {
  const std::string name(context.program.tool.name);
  const std::string variable = context.variable("DESCRIBE");
  if (form == "settings" || form == "config" || form == "config-all" || form == "config-schema") {
    // Served by a tool that reads config files; refused as before by one that does not.
    std::optional<Command> storage;
    if (const ConfigFiles* files = context.program.tree(storage).config_files()) {
      if (const std::optional<int> served = files->faces->serve(context, form, args)) return *served;
    }
  }
  if (form != "json" && form != "tools") {
    return refuse(context, variable + " is " + cli::quoted(form) + ", which names no description " + name +
                               " writes (json, tools)");
  }
  // Declared before root and kept to the end, as the tree may live in it.
  std::optional<Command> storage;
  const Command& root = context.program.tree(storage);
  if (form == "tools") {
    if (!args.empty()) return refuse(context, "with " + variable + "=tools, " + name + " takes no arguments");
    return write_out(context, tools_json(root, context.program.descriptions) + "\n");
  }
  const Command* command = visible_subcommand(root, args);
  if (command == nullptr) {
    std::string line = name;
    for (const std::string& word : args) line += " " + word;
    return refuse(context, "there is no command " + cli::quoted(line) + " to describe");
  }
  // These are views into the tool's name and args, not copies. For `vorn remote add` the path has
  // three entries while the count passed is 2, the tool's name left out.
  std::vector<std::string_view> path{context.program.tool.name};
  path.insert(path.end(), args.begin(), args.end());
  return write_out(context, grammar_json(*command, path, args.size()) + "\n");
}

}  // namespace cli::detail
