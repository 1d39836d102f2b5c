#pragma once
/// @file
/// A command's help page, kept as what it is made of (about text, usage,
/// sections of entries) so that it can be laid out for any width and styles.
/// The generated entries (see declare/built_in_entries.hpp) are part of it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/output/render_options.hpp"
#include "cli/output/style.hpp"
#include "cli/output/usage.hpp"

namespace cli {

// How the help marks an argument's default: "[default: listen]". Wrapping
// keeps the label and its value on one line.
inline constexpr std::string_view default_label = "[default:";

// A piece of an entry's name, with the style it takes on a terminal.
struct Span {
  std::string text;
  Style style = Style::Plain;
};

// One row of a section: what the user types, and what it does.
struct HelpEntry {
  std::vector<Span> name;
  std::string help;
};

struct HelpSection {
  std::string_view heading;  // "Commands:", "Arguments:", "Options:"
  std::vector<HelpEntry> entries;
  // Sections with the same number share one help column.
  int column_group = 0;
};

struct HelpPage {
  std::string about;
  Usage usage;
  std::vector<HelpSection> sections;
};

// The help of `command`; `command_path` names it as typed ("vorn live start")
// and `depth` says where it stands (0 for the root).
[[nodiscard]] HelpPage describe_help(const Command& command, std::string_view command_path, std::size_t depth);

// The page as text, ending in a line feed. At a width, help texts wrap in
// their column, or go below their entry when the column is too narrow.
[[nodiscard]] std::string layout_help(const HelpPage& page, const RenderOptions& options);

// An argument's help text followed by " [default: ...]", unless the text
// already states that default.
[[nodiscard]] std::string help_with_default(const Arg& arg);

}  // namespace cli
