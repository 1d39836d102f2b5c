/*
 * Turns arguments into entries and groups those with a declared heading into sections, all written
 * through one `EntryWriter` into the page's shared text. An entry's name pieces must be complete
 * before `finish`, which measures the name up to the end of that text and then appends the help.
 */
#include "cli/describe/help/help_sections.hpp"

#include <algorithm>
#include <vector>

#include "cli/base/text/display_width.hpp"
#include "cli/describe/help/arg_name.hpp"

namespace cli {

HelpEntry arg_entry(EntryWriter& writer, const Arg& arg, std::span<const Deprecation> deprecations) {
  const std::string value_name = arg.takes_no_value() ? std::string() : value_name_of(arg);
  writer.start();
  add_named_pieces(writer, arg.short_name, arg.long_name, value_name);
  if (arg.repeat == Repeat::Collect && !value_name.empty()) writer.extend("...");  // after " <TAG>"
  if (!arg.negation.empty()) {
    writer.add(", ");
    writer.add("--", Style::Literal);
    writer.extend(arg.negation);
  }
  // The view may point into the scratch string, which later entries reuse; `finish` copies it into
  // the page first.
  return writer.finish(help_with_default(arg, deprecations, writer.scratch()));
}

void add_heading_sections(HelpPage& page, EntryWriter& writer, const Command& command,
                          std::span<const Arg* const> globals) {
  std::vector<const Arg*> listed;
  listed.reserve(command.args().size() + globals.size());
  for (const Arg& arg : command.args()) listed.push_back(&arg);
  listed.insert(listed.end(), globals.begin(), globals.end());
  // Kept in order of first use: own headings A, B, A and a global's C give sections A, B, C.
  std::vector<std::string_view> headings;
  for (const Arg* arg : listed) {
    if (!arg->heading.empty() && std::ranges::find(headings, arg->heading) == headings.end()) {
      headings.push_back(arg->heading);
    }
  }
  // An address inside this span marks an argument as the command's own; deprecations match by id,
  // so a global sharing an id would otherwise take its note.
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
        section.entries.push_back(
            writer.entry(display_name(*arg), Style::Plain, help_with_default(*arg, deprecations, writer.scratch())));
      } else {
        section.entries.push_back(arg_entry(writer, *arg, deprecations));
      }
    }
    page.sections.push_back(std::move(section));
  }
}

// The caller checks that `arg.env` is set; an empty one would leave a bare `[env: ]`.
void append_env(std::string& help, const Arg& arg) {
  if (!help.empty()) help += ' ';
  help += env_label;
  help += ' ';
  help += arg.env;
  help += ']';
}

}  // namespace cli
