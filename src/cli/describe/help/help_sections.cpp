#include "cli/describe/help/help_sections.hpp"

#include <algorithm>
#include <vector>

#include "cli/base/text/display_width.hpp"
#include "cli/describe/help/arg_name.hpp"

namespace cli {

HelpEntry arg_entry(const Arg& arg, std::span<const Deprecation> deprecations) {
  const std::string value_name = arg.takes_no_value() ? std::string() : value_name_of(arg);
  HelpEntry entry = named_entry(arg.short_name, arg.long_name, value_name, help_with_default(arg, deprecations));
  if (arg.repeat == Repeat::Collect && !value_name.empty()) {  // after " <TAG>"
    entry.name.back().text += "...";
    entry.name_width += 3;
  }
  if (!arg.negation.empty()) {
    entry.name.push_back({", "});
    entry.name.push_back({"--" + std::string(arg.negation), Style::Literal});
    entry.name_width += 4 + display_width(arg.negation);
  }
  return entry;
}

void add_heading_sections(HelpPage& page, const Command& command, std::span<const Arg* const> globals) {
  std::vector<const Arg*> listed;
  listed.reserve(command.args().size() + globals.size());
  for (const Arg& arg : command.args()) listed.push_back(&arg);
  listed.insert(listed.end(), globals.begin(), globals.end());
  std::vector<std::string_view> headings;
  for (const Arg* arg : listed) {
    if (!arg->heading.empty() && std::ranges::find(headings, arg->heading) == headings.end()) {
      headings.push_back(arg->heading);
    }
  }
  const std::span<const Arg> own = command.args();
  for (std::string_view heading : headings) {
    HelpSection section{heading, {}, 1};
    for (const Arg* arg : listed) {
      if (arg->heading != heading) continue;
      // A global of a command above is marked by that command, not this one.
      const bool is_own = !own.empty() && arg >= own.data() && arg < own.data() + own.size();
      const std::span<const Deprecation> deprecations =
          is_own ? command.deprecations() : std::span<const Deprecation>{};
      if (arg->is_positional()) {
        HelpEntry entry{{{display_name(*arg)}}, help_with_default(*arg, deprecations)};
        entry.name_width = display_width(entry.name.front().text);
        section.entries.push_back(std::move(entry));
      } else {
        section.entries.push_back(arg_entry(*arg, deprecations));
      }
    }
    page.sections.push_back(std::move(section));
  }
}

void append_env(std::string& help, const Arg& arg) {
  if (!help.empty()) help += ' ';
  help += env_label;
  help += ' ';
  help += arg.env;
  help += ']';
}

}  // namespace cli
