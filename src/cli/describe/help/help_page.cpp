#include "cli/describe/help/help_page.hpp"

#include <algorithm>
#include <utility>

#include "cli/base/platform/external_program.hpp"
#include "cli/base/text/display_width.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/help_sections.hpp"
#include "cli/describe/help/value_notes.hpp"
#include "cli/describe/help/wrap.hpp"

namespace cli {
namespace {

constexpr std::size_t entry_indent = 2;
constexpr std::size_t column_gap = 2;  // between the widest entry of a section and its help column
// A help column narrower than this is too cramped to wrap in; the help goes below its entry instead.
constexpr std::size_t min_help_columns = 30;
constexpr std::size_t below_indent = 10;

}  // namespace

HelpEntry EntryWriter::finish(std::string_view help) {
  entry_.name.size = page_.text.size() - entry_.name.start;
  // Every piece meets the next at an ASCII byte, so the name's width is the sum of its pieces'.
  entry_.name_width = display_width(page_.view(entry_.name));
  entry_.help = {page_.text.size(), help.size()};
  page_.text += help;
  return entry_;
}

void add_named_pieces(EntryWriter& writer, char short_name, std::string_view long_name, std::string_view value_name) {
  if (short_name != '\0') {
    const char name[] = {'-', short_name};
    writer.add(std::string_view(name, 2), Style::Literal);
    if (!long_name.empty()) writer.add(", ");
  } else {
    writer.add("    ");
  }
  if (!long_name.empty()) {
    writer.add("--", Style::Literal);
    writer.extend(long_name);
  }
  if (!value_name.empty()) {
    writer.add(" <");
    writer.extend(value_name);
    writer.extend(">");
  }
}

namespace {

std::vector<HelpEntry> command_entries(EntryWriter& writer, const Command& command, BuiltInEntries generated) {
  std::vector<HelpEntry> entries;
  entries.reserve(command.subcommands().size() + 1);
  for (const Command& sub : command.subcommands()) {
    if (sub.is_hidden()) continue;
    entries.push_back(writer.entry(sub.name(), Style::Literal, sub.about()));
  }
  if (generated.help_subcommand) {
    entries.push_back(writer.entry(built_in::help_subcommand, Style::Literal, built_in::help_subcommand_text));
  }
  return entries;
}

std::vector<HelpEntry> argument_entries(EntryWriter& writer, const Command& command) {
  std::vector<HelpEntry> entries;
  entries.reserve(static_cast<std::size_t>(std::ranges::count_if(command.args(), &Arg::is_positional)));
  for (const Arg& arg : command.args()) {
    if (arg.is_positional() && arg.heading.empty()) {
      entries.push_back(writer.entry(display_name(arg), Style::Plain,
                                     help_with_default(arg, command.deprecations(), writer.scratch())));
    }
  }
  return entries;
}

// `any_heading` tells whether an argument is listed under a heading of its own instead.
std::vector<HelpEntry> option_entries(EntryWriter& writer, const Command& command, BuiltInEntries generated,
                                      bool& any_heading, std::span<const Arg* const> globals) {
  std::vector<HelpEntry> entries;
  entries.reserve(command.args().size() + 2);
  for (const Arg& arg : command.args()) {
    if (!arg.heading.empty()) {
      any_heading = true;
      continue;
    }
    if (arg.is_positional()) continue;
    entries.push_back(arg_entry(writer, arg, command.deprecations()));
  }
  for (const Arg* global : globals) {
    if (global->heading.empty()) {
      entries.push_back(arg_entry(writer, *global));
    } else {
      any_heading = true;
    }
  }
  if (generated.help_option) {
    writer.start();
    add_named_pieces(writer, built_in::help_short, built_in::help_long, {});
    entries.push_back(writer.finish(built_in::help_option_text));
  }
  if (generated.version_option) {
    writer.start();
    add_named_pieces(writer, built_in::version_short, built_in::version_long, {});
    entries.push_back(writer.finish(built_in::version_text));
  }
  return entries;
}

// How the entries of the sections that share a help column are laid out.
struct Layout {
  std::size_t column = 0;      // where help starts on an entry's line
  bool help_below = false;     // help on lines of its own under each entry
  std::size_t wrap_width = 0;  // columns for the help text; 0 for no wrapping
};

Layout layout_for(const HelpPage& page, int column_group, std::size_t width) {
  Layout layout;
  std::size_t widest = 0;
  for (const HelpSection& section : page.sections) {
    if (section.column_group != column_group) continue;
    for (const HelpEntry& entry : section.entries) widest = std::max(widest, entry.name_width);
  }
  layout.column = entry_indent + widest + column_gap;
  if (width == 0) return layout;

  const std::size_t room = width > layout.column ? width - layout.column : 0;
  if (room < min_help_columns) {
    for (const HelpSection& section : page.sections) {
      if (section.column_group != column_group) continue;
      layout.help_below =
          layout.help_below || std::ranges::any_of(section.entries, [&page, room](const HelpEntry& entry) {
            return display_width(page.view(entry.help)) > room;
          });
    }
  }
  layout.wrap_width = layout.help_below ? (width > below_indent ? width - below_indent : 1) : room;
  return layout;
}

// A line of one word too long for its column (a path, say) moves left so
// that it still ends within the width; it is never cut.
std::size_t indent_within(std::size_t indent, std::string_view line, std::size_t width) {
  const std::size_t line_width = display_width(line);
  if (width == 0 || indent + line_width <= width) return indent;
  return width > line_width ? width - line_width : 0;
}

// Appends `line` after `indent` blanks, leaving an empty line empty.
void append_indented(std::string& out, std::size_t indent, std::string_view line) {
  if (!line.empty()) out.append(indent, ' ');
  out += line;
}

// The lines a help text takes. Unwrapped help of one line, the usual case
// when the output is not a terminal, needs no list of lines.
void help_lines(std::string_view help, std::size_t wrap_width, std::vector<std::string_view>& lines) {
  lines.clear();
  if (wrap_width == 0 && help.find('\n') == std::string_view::npos) {
    const std::size_t end = help.find_last_not_of(' ');
    lines.push_back(end == std::string_view::npos ? std::string_view{} : help.substr(0, end + 1));
    return;
  }
  lines = wrap_lines(help, wrap_width, default_label);
}

void layout_section(std::string& out, const HelpPage& page, const HelpSection& section, const Layout& layout,
                    std::size_t width, bool styled, std::vector<std::string_view>& lines) {
  append_styled(out, section.heading, Style::Heading, styled);
  for (const HelpEntry& entry : section.entries) {
    out += '\n';
    out.append(entry_indent, ' ');
    if (styled) {
      for (const Span& span : page.spans_of(entry)) append_styled(out, page.view(span.text), span.style, styled);
    } else {
      out += page.view(entry.name);
    }
    if (entry.help.size == 0) continue;
    help_lines(page.view(entry.help), layout.wrap_width, lines);
    if (layout.help_below) {
      for (std::string_view line : lines) {
        out += '\n';
        append_indented(out, indent_within(below_indent, line, width), line);
      }
      continue;
    }
    append_indented(out, layout.column - entry_indent - entry.name_width, lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      out += '\n';
      append_indented(out, indent_within(layout.column, lines[i], width), lines[i]);
    }
  }
}

void append_lines(std::string& out, const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
}

// Room for the whole page, so that it is written without growing.
std::size_t page_size(const HelpPage& page) {
  std::size_t size = page.about.size() + 64;
  for (const std::string& word : page.usage.words) size += word.size() + 1;
  for (const HelpSection& section : page.sections) {
    size += section.heading.size() + 2;
    for (const HelpEntry& entry : section.entries) size += entry.help.size + 48;
  }
  return size;
}

}  // namespace

namespace {

// Whether `help` has "(default: VALUE)" in it, as a text that states its default does.
bool states_default(std::string_view help, std::string_view value) {
  constexpr std::string_view opening = "(default: ";
  for (std::size_t at = help.find(opening); at != std::string_view::npos; at = help.find(opening, at + 1)) {
    const std::string_view rest = help.substr(at + opening.size());
    if (rest.starts_with(value) && rest.substr(value.size()).starts_with(')')) return true;
  }
  return false;
}

void append_deprecation(std::string& help, std::string_view what, std::string_view note) {
  if (!help.empty()) help += ' ';
  help += '[';
  help += what;
  if (!note.empty()) {
    help += ": ";
    help += note;
  }
  help += ']';
}

}  // namespace

void append_deprecation_notes(std::string& help, const Arg& arg, std::span<const Deprecation> deprecations) {
  for (const Deprecation& entry : deprecations) {
    if (entry.name != arg.id) continue;
    if (entry.kind == DeprecatedKind::Argument) append_deprecation(help, "deprecated", entry.note);
    if (entry.kind == DeprecatedKind::PossibleValue) {
      append_deprecation(help, "deprecated value " + cli::quoted(entry.value), entry.note);
    }
  }
}

namespace {

// Whether the help of `arg` is shown as declared, with nothing added. A
// count's default is 0, which goes without saying.
bool shows_default(const Arg& arg) { return arg.default_value && arg.repeat != Repeat::Count; }
bool help_as_declared(const Arg& arg, std::span<const Deprecation> deprecations) {
  return arg.env.empty() && !shows_default(arg) && arg.value_checks == nullptr && deprecations.empty();
}

void write_help_with_default(std::string& help, const Arg& arg, std::span<const Deprecation> deprecations) {
  help.assign(arg.help);
  if (!arg.env.empty()) append_env(help, arg);
  if (shows_default(arg) && !states_default(help, *arg.default_value)) {
    if (!help.empty()) help += ' ';
    help += default_label;
    help += ' ';
    help += *arg.default_value;
    help += ']';
  }
  if (arg.value_checks != nullptr) arg.value_checks->append_notes(help, arg);
  if (!deprecations.empty()) deprecations.front().checks->help(help, arg, deprecations);
}

}  // namespace

std::string help_with_default(const Arg& arg, std::span<const Deprecation> deprecations) {
  std::string help;
  write_help_with_default(help, arg, deprecations);
  return help;
}

std::string_view help_with_default(const Arg& arg, std::span<const Deprecation> deprecations, std::string& help) {
  if (help_as_declared(arg, deprecations)) return arg.help;
  write_help_with_default(help, arg, deprecations);
  return help;
}

namespace {

// Room for the texts and name pieces of every entry the page may have, so
// that they are written without growing.
void reserve_for(HelpPage& page, const Command& command, std::span<const Arg* const> globals) {
  std::size_t text = 64 + command.after_help().size();
  std::size_t spans = 8;
  for (const Command& sub : command.subcommands()) {
    text += sub.name().size() + sub.about().size();
    ++spans;
  }
  constexpr std::size_t room_for_names = 32;  // names, value names and the odd note
  auto add_arg = [&](const Arg& arg) {
    text += arg.help.size() + arg.long_name.size() + room_for_names;
    spans += 6;
  };
  for (const Arg& arg : command.args()) add_arg(arg);
  for (const Arg* global : globals) add_arg(*global);
  page.text.reserve(text);
  page.spans.reserve(spans);
  page.sections.reserve(4);
}

// The programs `ROOT-NAME` on PATH that name no declared subcommand, after
// those and before `help`, when it is listed.
[[gnu::cold]] void add_external_entries(EntryWriter& writer, std::vector<HelpEntry>& entries, const Command& root,
                                        const ExternalSubcommands& external, bool help_listed) {
  std::vector<HelpEntry> found;
  for (const platform::ExternalProgram& program : external.runner->list(std::string(root.name()) + "-")) {
    if (root.find_subcommand(program.name) != nullptr) continue;
    found.push_back(writer.entry(program.name, Style::Literal, external_subcommand_text));
  }
  const auto at = entries.end() - (help_listed && !entries.empty() ? 1 : 0);
  entries.insert(at, std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

}  // namespace

namespace {

// The globals as this page lists them. A name that this command's own
// arguments or a nearer command's global also take is read as theirs (a
// global's negation `--no-all`, say, that is an option here too), so it is
// left out of the global's entry, and a global left with no name at all is
// not listed: each name shows once, for the argument the reader takes it for.
// `globals` are ordered from the root down, so a nearer one comes later.
std::vector<Arg> unshadowed_globals(const Command& command, std::span<const Arg* const> globals) {
  std::vector<Arg> shown;
  shown.reserve(globals.size());
  for (std::size_t i = 0; i < globals.size(); ++i) {
    const auto taken = [&](std::string_view name) {
      if (name.empty()) return false;
      const auto takes = [name](const Arg& other) { return other.long_name == name || other.negation == name; };
      return std::ranges::any_of(command.args(), takes) ||
             std::any_of(globals.begin() + static_cast<std::ptrdiff_t>(i) + 1, globals.end(),
                         [&](const Arg* nearer) { return takes(*nearer); });
    };
    Arg arg = *globals[i];
    if (taken(arg.negation)) arg.negation = {};
    if (taken(arg.long_name)) arg.long_name = std::exchange(arg.negation, {});  // a negation kept takes its place
    if (arg.long_name.empty() && arg.short_name == '\0') continue;
    shown.push_back(arg);
  }
  return shown;
}

}  // namespace

HelpPage describe_help(const Command& command, std::string_view command_path, std::size_t depth, bool long_form,
                       std::span<const Arg* const> globals) {
  // Short names cannot clash (the definition check refuses it); long names and negations can.
  std::vector<Arg> unshadowed;
  std::vector<const Arg*> listed;
  if (!globals.empty()) {
    unshadowed = unshadowed_globals(command, globals);
    for (const Arg& arg : unshadowed) listed.push_back(&arg);
    globals = listed;
  }
  const BuiltInEntries generated = built_in_entries(command, depth);
  const bool long_about = long_form && !command.long_about().empty();
  HelpPage page;
  page.about = long_about ? command.long_about() : command.about();
  page.usage = usage_of(command, command_path);
  reserve_for(page, command, globals);
  EntryWriter writer(page);
  if (command.has_subcommands()) {
    std::vector<HelpEntry> commands = command_entries(writer, command, generated);
    const ExternalSubcommands* external = command.external_subcommands();
    if (depth == 0 && external != nullptr)
      add_external_entries(writer, commands, command, *external, generated.help_subcommand);
    page.sections.push_back({"Commands:", std::move(commands), 0});
  }
  std::vector<HelpEntry> arguments = argument_entries(writer, command);
  if (!arguments.empty()) page.sections.push_back({"Arguments:", std::move(arguments), 1});
  bool any_heading = false;
  page.sections.push_back({"Options:", option_entries(writer, command, generated, any_heading, globals), 1});
  if (any_heading) add_heading_sections(page, writer, command, globals);
  if (!command.after_help().empty()) {
    writer.start();
    page.sections.push_back({{}, {writer.finish(command.after_help())}, after_help_group});
  }
  return page;
}

std::string layout_help(const HelpPage& page, const RenderOptions& options) {
  std::string out;
  // Styles add a few bytes an entry; the width only moves blanks.
  out.reserve(options.styled ? 2 * page_size(page) : page_size(page));
  std::vector<std::string_view> lines;
  if (!page.about.empty()) {
    append_lines(out, wrap_lines(page.about, options.width, default_label));
    out += "\n\n";
  }
  append_usage(out, page.usage, options);
  for (const HelpSection& section : page.sections) {
    out += "\n\n";
    if (section.column_group == after_help_group) {
      for (const HelpEntry& entry : section.entries)
        append_lines(out, wrap_lines(page.view(entry.help), options.width));
      continue;
    }
    layout_section(out, page, section, layout_for(page, section.column_group, options.width), options.width,
                   options.styled, lines);
  }
  out += '\n';
  return out;
}

void replace_page_controls(HelpPage& page) {
  replace_controls(page.about);
  for (std::string& word : page.usage.words) replace_controls(word);
  if (!holds_control(page.text)) return;
  // A control may become a longer character, so the entries' texts are
  // written anew, each range and piece moving with its text.
  std::string text;
  text.reserve(page.text.size() + 16);
  std::vector<Span> spans;
  spans.reserve(page.spans.size());
  const auto rewrite = [&](TextRange range) {
    const std::size_t start = text.size();
    append_for_terminal(text, page.view(range));
    return TextRange{start, text.size() - start};
  };
  for (HelpSection& section : page.sections) {
    for (HelpEntry& entry : section.entries) {
      const std::size_t name_start = text.size();
      const std::size_t first_span = spans.size();
      for (const Span& span : page.spans_of(entry)) spans.push_back({rewrite(span.text), span.style});
      entry.name = {name_start, text.size() - name_start};
      entry.first_span = first_span;
      entry.help = rewrite(entry.help);
    }
  }
  page.text = std::move(text);
  page.spans = std::move(spans);
  for (HelpSection& section : page.sections) {
    for (HelpEntry& entry : section.entries) entry.name_width = display_width(page.view(entry.name));
  }
}

}  // namespace cli
