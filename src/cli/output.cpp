/*
 * Turns a command's declaration into the text a terminal shows: help page, usage line, version
 * line and error message. render_help() first collects rows of name and help, then layout_for()
 * measures them to find the help column, and render_section() writes them with that layout. The
 * order matters, because the padding of a row is worked out from the widest name among the
 * sections measured together. Blocks are built without a closing line feed, so that render_help()
 * can set the empty lines between them. render_usage() serves both the help page and the error
 * text.
 */
#include "cli/output.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/generated.hpp"
#include "cli/style.hpp"
#include "cli/text.hpp"
#include "cli/values.hpp"
#include "cli/wrap.hpp"

namespace cli {
namespace {

constexpr std::size_t kEntryIndent = 2;
constexpr std::size_t kColumnGap = 2;  // between the widest entry of a section and its help column
// A help column narrower than this is too cramped to wrap in; the help goes below its entry instead.
constexpr std::size_t kMinHelpColumns = 30;
// Deeper than kEntryIndent, so that help placed below an entry stands apart from the names.
constexpr std::size_t kBelowIndent = 10;

// One row of a help section: what the user types, and what it does.
struct Entry {
  StyledText name;
  std::string help;
};

std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace

std::string help_with_default(const Arg& arg) {
  std::string help(arg.help);
  // Only this exact wording counts as stating the default: with a default of 80, "Port (default:
  // 80)" is kept as it is, while "Port, 80 by default" still gets the label. An empty help text
  // gets no leading blank, so the label starts right at the help column.
  if (arg.default_value && help.find("(default: " + std::string(*arg.default_value) + ")") == std::string::npos) {
    if (!help.empty()) help += ' ';
    help += generated::default_label;
    help += ' ';
    help += *arg.default_value;
    help += ']';
  }
  return help;
}

namespace {

bool has_named_args(const Command& command) {
  return std::ranges::any_of(command.args(), [](const Arg& arg) { return !arg.is_positional(); });
}

// "-m, --message <MESSAGE>"; without a short name the long name moves right to line up with the others.
Entry named_entry(char short_name, std::string_view long_name, std::string_view value_name, std::string help,
                  bool styled) {
  Entry entry{StyledText(styled), std::move(help)};
  if (short_name != '\0') {
    // The array has no terminating zero, so the view is given its length of 2.
    const char text[] = {'-', short_name};
    entry.name.add(std::string_view(text, sizeof text), Style::Literal);
    if (!long_name.empty()) entry.name.add(", ");
  } else {
    // Four blanks take the place of "-m, ".
    entry.name.add("    ");
  }
  if (!long_name.empty()) entry.name.add("--" + std::string(long_name), Style::Literal);
  if (!value_name.empty()) entry.name.add(" <").add(value_name).add(">");
  return entry;
}

std::vector<Entry> command_entries(const Command& command, GeneratedEntries generated, bool styled) {
  std::vector<Entry> entries;
  // A command without subcommands gives no rows, whatever `generated` says, and render_help() then
  // leaves the section out.
  if (!command.has_subcommands()) return entries;
  for (const Command& sub : command.subcommands()) {
    if (sub.is_hidden()) continue;
    Entry entry{StyledText(styled), std::string(sub.about())};
    entry.name.add(sub.name(), Style::Literal);
    entries.push_back(std::move(entry));
  }
  if (generated.help_subcommand) {
    Entry help{StyledText(styled), std::string(generated::help_subcommand_text)};
    help.name.add(generated::help_subcommand, Style::Literal);
    entries.push_back(std::move(help));
  }
  return entries;
}

std::vector<Entry> argument_entries(const Command& command, bool styled) {
  std::vector<Entry> entries;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional()) continue;
    Entry entry{StyledText(styled), help_with_default(arg)};
    entry.name.add(display_name(arg));
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<Entry> option_entries(const Command& command, GeneratedEntries generated, bool styled) {
  std::vector<Entry> entries;
  for (const Arg& arg : command.args()) {
    if (arg.is_positional()) continue;
    // An empty value name makes named_entry() leave out the "<...>" part.
    const std::string value_name = arg.is_flag() ? std::string() : value_name_of(arg);
    entries.push_back(named_entry(arg.short_name, arg.long_name, value_name, help_with_default(arg), styled));
  }
  // Generated options follow the declared ones, help before version.
  if (generated.help_option)
    entries.push_back(
        named_entry(generated::help_short, generated::help_long, {}, std::string(generated::help_text), styled));
  if (generated.version_option)
    entries.push_back(named_entry(generated::version_short, generated::version_long, {},
                                  std::string(generated::version_text), styled));
  return entries;
}

// How the entries of one or more sections that share a help column are laid out.
struct Layout {
  std::size_t column = 0;      // where help starts on an entry's line
  bool help_below = false;     // help on lines of its own under each entry
  std::size_t wrap_width = 0;  // columns for the help text; 0 for no wrapping
};

// Sections passed together get one column. With a widest name of 25 the column is 2 + 25 + 2 = 29,
// and a width of 80 leaves 51 columns for help. A width of 50 leaves 21, so a single help text
// wider than 21 puts the help of all these sections below their entries, wrapped at 50 - 10 = 40.
// If every text fits in 21, help stays beside the names.
Layout layout_for(std::initializer_list<const std::vector<Entry>*> sections, std::size_t width) {
  Layout layout;
  std::size_t widest = 0;
  for (const auto* entries : sections) {
    for (const Entry& entry : *entries) widest = std::max(widest, entry.name.width());
  }
  layout.column = kEntryIndent + widest + kColumnGap;
  if (width == 0) return layout;

  // Sizes are unsigned, so a column beyond the width must give 0 here instead of wrapping round to
  // a huge room.
  const std::size_t room = width > layout.column ? width - layout.column : 0;
  if (room < kMinHelpColumns) {
    for (const auto* entries : sections) {
      layout.help_below = layout.help_below || std::ranges::any_of(*entries, [room](const Entry& entry) {
                            return display_width(entry.help) > room;
                          });
    }
  }
  // The fallback is 1 because 0 would turn wrapping off. For the same reason a room of 0 must not
  // serve as the wrap width: any help that takes up a column is wider than 0 and so goes below.
  layout.wrap_width = layout.help_below ? (width > kBelowIndent ? width - kBelowIndent : 1) : room;
  return layout;
}

// Appends `line` after `indent` blanks, leaving an empty line empty.
void append_indented(std::string& out, std::size_t indent, std::string_view line) {
  if (!line.empty()) out += blanks(indent);
  out += line;
}

std::string render_section(std::string_view heading, const std::vector<Entry>& entries, const Layout& layout,
                           bool styled) {
  std::string out = StyledText(styled).add(heading, Style::Heading).str();
  for (const Entry& entry : entries) {
    out += '\n';
    out += blanks(kEntryIndent);
    out += entry.name.str();
    // Stops before the padding, so a name without help is not followed by blanks.
    if (entry.help.empty()) continue;
    const std::vector<std::string_view> lines = wrap_lines(entry.help, layout.wrap_width);
    if (layout.help_below) {
      for (std::string_view line : lines) {
        out += '\n';
        append_indented(out, kBelowIndent, line);
      }
      continue;
    }
    // `layout` must come from layout_for() over these same entries: the column then lies at least
    // kColumnGap past each name, and the unsigned subtraction cannot go below zero. With column 29
    // and a name of 10 columns, 29 - 2 - 10 = 17 blanks follow the name. Later lines start at the
    // left edge and take the full 29.
    append_indented(out, layout.column - kEntryIndent - entry.name.width(), lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      out += '\n';
      append_indented(out, layout.column, lines[i]);
    }
  }
  return out;
}

std::string join_lines(const std::vector<std::string_view>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace

std::string render_usage(const Command& command, std::string_view command_path, const RenderOptions& options) {
  std::string usage = StyledText(options.styled).add("Usage:", Style::Heading).str();
  usage += ' ';
  usage += command_path;
  // Looks at declared options only, so a command that has just the generated ones shows no
  // "[OPTIONS]".
  if (has_named_args(command)) usage += " [OPTIONS]";
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional()) continue;
    usage += ' ';
    usage += display_name(arg);
  }
  if (command.has_subcommands()) {
    // Either setting is enough for angle brackets, which mark a required word as they do in
    // display_name().
    const bool required = command.is_subcommand_required() || command.is_arg_required_else_help();
    usage += required ? " <COMMAND>" : " [COMMAND]";
  }
  return usage;
}

std::string render_help(const Command& command, std::string_view command_path, std::size_t depth,
                        const RenderOptions& options) {
  const GeneratedEntries generated = generated_entries(command, depth);
  std::vector<std::string> blocks;
  if (!command.about().empty()) blocks.push_back(join_lines(wrap_lines(command.about(), options.width)));
  blocks.push_back(render_usage(command, command_path, options));

  const std::vector<Entry> commands = command_entries(command, generated, options.styled);
  const std::vector<Entry> arguments = argument_entries(command, options.styled);
  const std::vector<Entry> named = option_entries(command, generated, options.styled);
  if (!commands.empty()) {
    blocks.push_back(render_section("Commands:", commands, layout_for({&commands}, options.width), options.styled));
  }
  // Arguments and options share one layout, so their help lines up and one long option name moves
  // both. Commands are measured on their own.
  const Layout args_layout = layout_for({&arguments, &named}, options.width);
  if (!arguments.empty()) blocks.push_back(render_section("Arguments:", arguments, args_layout, options.styled));
  // The generated options belong here too, so the section is written even when the command
  // declares none.
  blocks.push_back(render_section("Options:", named, args_layout, options.styled));

  std::string page;
  for (const std::string& block : blocks) {
    if (!page.empty()) page += "\n\n";
    page += block;
  }
  page += '\n';
  return page;
}

std::string render_version(const Command& root) {
  std::string text(root.name());
  // Without a declared version the line is just the name.
  if (const auto version = root.version()) {
    text += ' ';
    text += *version;
  }
  text += '\n';
  return text;
}

// Of the options only `styled` has an effect: message and tip go out as given and are not wrapped,
// whatever the width.
std::string render_error(std::string_view message, const std::optional<std::string>& tip, const Command& command,
                         std::string_view command_path, const RenderOptions& options) {
  std::string text = StyledText(options.styled).add("error:", Style::Error).str();
  text += ' ';
  text += message;
  text += '\n';
  if (tip) {
    text += "\n  ";
    text += StyledText(options.styled).add("tip:", Style::Tip).str();
    text += ' ';
    text += *tip;
    text += '\n';
  }
  // Leaves one empty line before the usage, with or without a tip, since the text so far ends in a
  // line feed either way.
  text += '\n';
  text += render_usage(command, command_path, options);
  text += "\n\nFor more information, try '--help'.\n";
  return text;
}

}  // namespace cli
