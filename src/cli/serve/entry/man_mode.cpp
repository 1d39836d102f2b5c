// <TOOL>_MAN=1: the manual page of the tool, from its tree and what the entry
// itself serves (its variables, its exit statuses).

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/describe/man_page/man_page.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/serve/entry/modes.hpp"

namespace cli::detail {
namespace {

// The day the page is dated: SOURCE_DATE_EPOCH's (a reproducible build), else today's, in UTC.
std::string page_date() {
  std::time_t when = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && seconds >= 0) when = static_cast<std::time_t>(seconds);
  }
  std::tm day{};
#ifdef _WIN32
  gmtime_s(&day, &when);
#else
  gmtime_r(&when, &day);
#endif
  char text[16];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return {text, length};
}

std::vector<ManItem> exit_statuses() {
  return {
      {"0", "Success; also after the help or the version that was asked for."},
      {std::to_string(usage_error_status), "A usage error, or the help shown because something needed is missing."},
      {std::to_string(out_of_memory_status), "Memory ran out."},
      {std::to_string(write_failure_status), "The output could not be written."},
  };
}

std::vector<ManItem> environment(const ModeContext& context) {
  std::vector<ManItem> items;
  for (const EnvironmentVariable& variable : terminal_environment) {
    items.push_back({std::string(variable.name), std::string(variable.effect)});
  }
  items.push_back({context.variable("COMPLETE"),
                   "bash, zsh or fish: print that shell's completion script, or answer its request (see COMPLETION)."});
  items.push_back({context.variable("OUTPUT"),
                   "json: print the result, a usage error, the help or the version as one JSON document."});
  items.push_back({context.variable("DESCRIBE"),
                   "json: print the grammar, or that of the command the arguments name, as JSON. tools: print one "
                   "tool description per subcommand that does something."});
  items.push_back({context.variable("CALL"),
                   "json: read a tool call {\"tool\": NAME, \"arguments\": {...}} from standard input and run the "
                   "command line it stands for."});
  items.push_back({context.variable("MCP"), "stdio: serve the Model Context Protocol on standard input and output."});
  items.push_back({context.variable("MAN"), "1: print this page, in roff."});
  return items;
}

}  // namespace

int serve_man_page(const ModeContext& context, std::string_view section, std::span<const std::string> args) {
  const std::string name(context.program.tool.name);
  const std::string variable = context.variable("MAN");
  if (section != "1") {
    return refuse(context,
                  variable + " is " + cli::quoted(section) + ", which names no manual section " + name + " has (1)");
  }
  if (!args.empty()) return refuse(context, "with " + variable + "=1, " + name + " takes no arguments");
  std::optional<Command> storage;
  const ManPageInfo info{.tool = context.program.tool,
                         .completion_variable = context.variable("COMPLETE"),
                         .date = page_date(),
                         .exit_statuses = exit_statuses(),
                         .environment = environment(context)};
  return write_out(context, man_page(context.program.tree(storage), info));
}

}  // namespace cli::detail
