/*
 * Answers a request about a tool's config settings, or returns nothing when its tree has no config
 * files. The schema form needs the tree alone, so it is served before any parsing. The other forms
 * parse the given words first and print from the matches; a parse that fails or ends in a display
 * is reported instead.
 */
#include "cli/serve/entry/settings_mode.hpp"

#include <unistd.h>

#include <vector>

#include "cli/describe/terminal/terminal.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/read/warnings.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/settings/config_schema.hpp"
#include "cli/serve/settings/settings.hpp"

namespace cli::detail {

const SettingsFaces settings_faces{&serve_settings};

std::optional<int> serve_settings(const ModeContext& context, std::string_view form,
                                  std::span<const std::string> args) {
  std::optional<Command> storage;
  const Command& root = context.program.tree(storage);
  if (root.config_files() == nullptr) return std::nullopt;
  if (form == "config-schema") {
    if (!args.empty())
      return refuse(context, "with " + context.variable("DESCRIBE") + "=config-schema, " +
                                 std::string(context.program.tool.name) + " takes no arguments");
    return write_out(context, config_schema(root) + "\n");
  }
  // The parser wants the program name first, and `args` lacks it: {"-v"} becomes {"vorn", "-v"}.
  std::vector<std::string> words{std::string(context.program.tool.name)};
  words.insert(words.end(), args.begin(), args.end());
  Result<Matches, Error> matches = parse(root, words);
  static_cast<void>(take_warnings());  // a description, not a run
  if (!matches) {
    if (context.json) {
      // A failed write outranks the parse's own status.
      const int status = emit(STDERR_FILENO, error_json(matches.error(), words) + "\n", context.program.tool.name);
      return status != 0 ? status : matches.error().exit_status();
    }
    return report(matches.error(), context.program.tool.name, process_environment());
  }
  if (form == "settings") {
    return write_out(context, context.json ? settings_json(root, *matches) + "\n" : settings_text(root, *matches));
  }
  // Any form not matched above ends here.
  return write_out(context, settings_config_file(root, *matches, form == "config-all"));
}

}  // namespace cli::detail
