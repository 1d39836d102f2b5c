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

/// How the help marks an argument's default: "[default: listen]". Wrapping
/// keeps the label and its value on one line.
inline constexpr std::string_view default_label = "[default:";

/// A piece of an entry's name, with the style it takes on a terminal.
struct Span {
  std::string text;            ///< a name, a separator or a value name, as shown
  Style style = Style::Plain;  ///< how a terminal shows it
};

/// One row of a section: what the user types, and what it does.
struct HelpEntry {
  std::vector<Span> name;      ///< e.g. "-m, --message <MESSAGE>" in pieces
  std::string help;            ///< the help text, with its default where one is shown
  std::size_t name_width = 0;  ///< columns the name takes, worked out once for every layout
};

/// A heading and its entries.
struct HelpSection {
  std::string_view heading;        ///< "Commands:", "Arguments:", "Options:"
  std::vector<HelpEntry> entries;  ///< in the order the page lists them
  /// Sections with the same number share one help column.
  int column_group = 0;
};

/// Everything a help page shows, before layout (see layout_help()).
struct HelpPage {
  std::string about;                  ///< the command's about text, first on the page
  Usage usage;                        ///< the usage line
  std::vector<HelpSection> sections;  ///< "Commands:" and "Arguments:" when there are any, then "Options:"
};

/// The help of `command`; `command_path` names it as typed ("vorn live start")
/// and `depth` says where it stands (0 for the root).
[[nodiscard]] HelpPage describe_help(const Command& command, std::string_view command_path, std::size_t depth);

/// The page as text, ending in a line feed. At a width, help texts wrap in
/// their column, or go below their entry when the column is too narrow.
[[nodiscard]] std::string layout_help(const HelpPage& page, const RenderOptions& options);

/// An argument's help text followed by " [default: ...]", unless the text
/// already states that default, and by what append_value_notes() says of its
/// range and possible values.
[[nodiscard]] std::string help_with_default(const Arg& arg);

}  // namespace cli
