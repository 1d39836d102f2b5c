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

/// Where a text of a help page lies in the page's HelpPage::text.
struct TextRange {
  std::size_t start = 0;  ///< its first byte
  std::size_t size = 0;   ///< its length in bytes
};

/// A piece of an entry's name, with the style it takes on a terminal.
struct Span {
  TextRange text;              ///< a name, a separator or a value name, as shown
  Style style = Style::Plain;  ///< how a terminal shows it
};

/// One row of a section: what the user types, and what it does. Its texts
/// are in its page (HelpPage::text and HelpPage::spans).
struct HelpEntry {
  TextRange name;              ///< e.g. "-m, --message <MESSAGE>": its pieces, one after another
  std::size_t first_span = 0;  ///< the first of its name's pieces in HelpPage::spans
  std::size_t span_count = 0;  ///< how many pieces its name has
  TextRange help;              ///< the help text, with its default where one is shown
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
  /// The entries' names and help texts, one after another: one buffer for
  /// the page rather than a few strings an entry.
  std::string text;
  /// The pieces of the entries' names, entry after entry.
  std::vector<Span> spans;

  /// The text at `range` of text.
  [[nodiscard]] std::string_view view(TextRange range) const {
    return std::string_view(text).substr(range.start, range.size);
  }
  /// The pieces of `entry`'s name.
  [[nodiscard]] std::span<const Span> spans_of(const HelpEntry& entry) const {
    return std::span<const Span>(spans).subspan(entry.first_span, entry.span_count);
  }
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

/// The same text written into `help` (what it held is dropped), unless the
/// text is the argument's help as declared: then that text, and `help` is
/// left as it is.
[[nodiscard]] std::string_view help_with_default(const Arg& arg, std::span<const Deprecation> deprecations,
                                                 std::string& help);

/// Appends what `deprecations` say of `arg` and its values, as help_with_default() does.
void append_deprecation_notes(std::string& help, const Arg& arg, std::span<const Deprecation> deprecations);

}  // namespace cli
