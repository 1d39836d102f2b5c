#pragma once
// The parts of a help page that only some grammars declare: sections under
// an argument's own heading, the entry of a negatable flag or a collected
// option, and the "[env: NAME]" mark. Internal to the help page.

#include <span>
#include <string>
#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/describe/help/help_page.hpp"

namespace cli {

// Writes the entries of a page: each entry's name, piece by piece, then its
// help, at the end of the page's text.
class EntryWriter {
 public:
  explicit EntryWriter(HelpPage& page) : page_(page) {}

  // Starts an entry: the pieces added next make its name.
  void start() {
    entry_ = {};
    entry_.name.start = page_.text.size();
    entry_.first_span = page_.spans.size();
  }
  // Adds a piece to the name.
  void add(std::string_view text, Style style = Style::Plain) {
    page_.spans.push_back({{page_.text.size(), text.size()}, style});
    ++entry_.span_count;
    page_.text += text;
  }
  // Adds `text` to the name's last piece.
  void extend(std::string_view text) {
    page_.spans.back().text.size += text.size();
    page_.text += text;
  }
  // Ends the name and the entry, whose help is `help`.
  [[nodiscard]] HelpEntry finish(std::string_view help);
  // Room for help texts made piece by piece, kept from entry to entry.
  [[nodiscard]] std::string& scratch() { return scratch_; }
  // An entry of one piece in `style` and its help.
  [[nodiscard]] HelpEntry entry(std::string_view name, Style style, std::string_view help) {
    start();
    add(name, style);
    return finish(help);
  }

 private:
  HelpPage& page_;
  HelpEntry entry_;
  std::string scratch_;
};

// Adds "-m, --message <MESSAGE>" to the entry `writer` has started;
// without a short name the long name moves right to line up with the others.
void add_named_pieces(EntryWriter& writer, char short_name, std::string_view long_name, std::string_view value_name);

// A named argument's entry: its names and value name, "--color, --no-color"
// for a negatable flag, "<TAG>..." for a collected option.
[[nodiscard]] HelpEntry arg_entry(EntryWriter& writer, const Arg& arg, std::span<const Deprecation> deprecations = {});

// A section per heading the arguments declare, in the order first declared,
// after the sections every page has; the global arguments of the commands
// above (`globals`) stand under their headings as on their own command's page.
void add_heading_sections(HelpPage& page, EntryWriter& writer, const Command& command,
                          std::span<const Arg* const> globals);

// Appends " [env: NAME]" (or "[env: NAME]" to an empty help).
void append_env(std::string& help, const Arg& arg);

}  // namespace cli
