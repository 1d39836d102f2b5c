#pragma once
/// @file
/// A command's help page, kept as what it is made of (about text, usage,
/// sections of entries) so that it can be laid out for any width and styles.
/// The generated entries (see declare/built_in_entries.hpp) are part of it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/describe/help/style.hpp"
#include "cli/describe/help/usage.hpp"

namespace cli {

/// How the help marks an argument's default: "[default: listen]". Wrapping
/// keeps the label and its value on one line.
inline constexpr std::string_view default_label = "[default:";
/// How the help marks an argument's environment variable: "[env: NOTES_LIMIT]".
inline constexpr std::string_view env_label = "[env:";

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
  std::string_view heading;  ///< "Commands:", "Arguments:", "Options:", or a declared heading

  std::vector<HelpEntry> entries;  ///< in the order the page lists them
  /// Sections with the same number share one help column.
  int column_group = 0;
};

/// Everything a help page shows, before layout (see layout_help()).
struct HelpPage {
  std::string about;  ///< the command's about text, first on the page
  Usage usage;        ///< the usage line
  /// "Commands:" and "Arguments:" when there are any, "Options:", the
  /// declared headings, then the after-help text if there is one (see after_help_group).
  std::vector<HelpSection> sections;
};

/// The column group of the last section of a page whose command declares an
/// after-help text: no heading, one entry whose help is that text, laid out
/// as a paragraph of its own.
inline constexpr int after_help_group = -1;

/// The help of `command`; `command_path` names it as typed ("vorn live start")
/// and `depth` says where it stands (0 for the root). `long_form` (--help)
/// shows the long about text where one is declared; -h shows the short one.
/// `globals` are the global arguments of the commands above it, listed among its options.
[[nodiscard]] HelpPage describe_help(const Command& command, std::string_view command_path, std::size_t depth,
                                     bool long_form = false, std::span<const Arg* const> globals = {});

/// Replaces the control characters of the page's texts as append_for_terminal()
/// does (a help text, or the name of a program found on PATH, may hold an
/// escape sequence), each name that changed measured again.
void replace_page_controls(HelpPage& page);

/// The page as text, ending in a line feed. At a width, help texts wrap in
/// their column, or go below their entry when the column is too narrow.
[[nodiscard]] std::string layout_help(const HelpPage& page, const RenderOptions& options);

/// What help and completion say of an external subcommand.
inline constexpr std::string_view external_subcommand_text = "(external command)";

/// An argument's help text followed by " [env: NAME]" when it reads a
/// variable and " [default: ...]", unless the text already states that
/// default, and by what append_value_notes() says of its range and possible
/// values; then, when `deprecations` (its command's) mark it or some of its
/// values, " [deprecated: NOTE]" and " [deprecated value 'X': NOTE]".
[[nodiscard]] std::string help_with_default(const Arg& arg, std::span<const Deprecation> deprecations = {});

/// Appends what `deprecations` say of `arg` and its values, as help_with_default() does.
void append_deprecation_notes(std::string& help, const Arg& arg, std::span<const Deprecation> deprecations);

}  // namespace cli
