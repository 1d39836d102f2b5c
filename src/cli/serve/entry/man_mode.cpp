// <TOOL>_MAN=1: the manual page of the tool, from its tree and what the entry
// itself serves (its variables, its exit statuses).

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/describe/man_page/man_page.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/serve/entry/man_page_mode.hpp"
#include "cli/serve/entry/modes.hpp"

namespace cli::detail {
namespace {

// The date of a day counted from 1970-01-01, as YYYY-MM-DD (the proleptic
// Gregorian calendar; Howard Hinnant's civil_from_days), without the C
// library's time formatting, which a tool would link only for this.
std::string day_text(std::int64_t days) {
  // Moves day 0 to 1 March of year 0, so each counted year ends with February and a leap day falls
  // last. Day 0 becomes 719468, which the steps below turn into era 4, year 369 of it and day 306,
  // hence 1970-01-01.
  days += 719468;
  // Division truncates toward zero, so negative days are lowered first to round down: -1 gives era
  // -1, which keeps of_era within 0 to 146096.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t of_era = days - era * 146097;
  // Takes out the leap days before dividing by 365. Without this, day 1460, the leap day closing
  // the fourth year, would give year 4 instead of 3.
  const std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const std::int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Months count from March as 0 to February as 11. Day 30 gives 152 / 153 = 0, still March; day
  // 31 gives 157 / 153 = 1, April.
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  // January and February belong to the counted year that began the March before, so the calendar
  // year is one more.
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  const auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(year) + "-" + two(month) + "-" + two(day);
}

// The day the page is dated: SOURCE_DATE_EPOCH's (a reproducible build), else today's, in UTC.
std::string page_date() {
  // Stays in force when SOURCE_DATE_EPOCH is unset or not accepted below.
  std::int64_t seconds = static_cast<std::int64_t>(std::time(nullptr));
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr) {
    const std::string_view digits(epoch);
    std::int64_t given = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), given);
    // The whole value must be a non-negative number that fits 64 bits. An empty value, "12x" or
    // "-5" is passed over without a message, and the page gets today's date.
    if (status == std::errc() && end == digits.data() + digits.size() && given >= 0) seconds = given;
  }
  // Whole days only: 1700000000 / 86400 is 19675, which prints as 2023-11-14.
  return day_text(seconds / 86400);
}

std::vector<ManItem> exit_statuses() {
  // The failure numbers come from the constants, so the page follows them if they change; the
  // texts must be kept in step by hand.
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
  // The tool's own variables follow the terminal's, each name built from the context's prefix, and
  // are listed whether or not they are set.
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
}  // namespace cli::detail

namespace cli {

using detail::ModeContext;
using detail::refuse;
using detail::write_out;

// Cold: compiled for size, with what only it calls.
[[gnu::cold]] int serve_man_page(const ModeContext& context, std::string_view section,
                                 std::span<const std::string> args) {
  const std::string name(context.program.tool.name);
  const std::string variable = context.variable("MAN");
  // Compared as text, so "01" or an empty value is refused too.
  if (section != "1") {
    return refuse(context,
                  variable + " is " + cli::quoted(section) + ", which names no manual section " + name + " has (1)");
  }
  if (!args.empty()) return refuse(context, "with " + variable + "=1, " + name + " takes no arguments");
  // Must outlive the man_page() call: when the program has no ready root, tree() builds the
  // commands in here and returns a reference to them.
  std::optional<Command> storage;
  const ManPageInfo info{.tool = context.program.tool,
                         .completion_variable = context.variable("COMPLETE"),
                         .date = detail::page_date(),
                         .exit_statuses = detail::exit_statuses(),
                         .environment = detail::environment(context)};
  return write_out(context, man_page(context.program.tree(storage), info));
}

}  // namespace cli
