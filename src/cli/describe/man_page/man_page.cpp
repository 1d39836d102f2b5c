// The man page: roff with the man(7) macros.
//
// Every text from the tree goes through `text()`, so that no help text can
// start a request or an escape: backslashes become \e, a line that starts
// with . or ' gets a leading \&, and hyphens become \- (an ASCII minus that
// can be copied back into a shell, where a bare - may render as a hyphen).
// Characters beyond ASCII become roff's named or \[uXXXX] escapes, which
// every formatter reads whatever the input encoding; a tab becomes a space
// and any other control character U+FFFD, as a byte that is no UTF-8 does.

#include "cli/describe/man_page/man_page.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "cli/base/text/utf8.hpp"
#include "cli/describe/man_page/command_view.hpp"

namespace cli {
namespace {

using detail::CommandView;
using detail::OptionView;
using detail::PositionalView;

// roff's own names for the punctuation that help texts use.
std::string_view named_escape(char32_t c) {
  switch (c) {
    case U'\u2014': return "\\(em";
    case U'\u2013': return "\\(en";
    case U'\u2192': return "\\(->";
    case U'\u2018': return "\\(oq";
    case U'\u2019': return "\\(cq";
    case U'\u201C': return "\\(lq";
    case U'\u201D': return "\\(rq";
    default: return {};
  }
}

void append_non_ascii(std::string& out, char32_t c) {
  if (const std::string_view name = named_escape(c); !name.empty()) {
    out += name;
    return;
  }
  char digits[8];
  char* end = std::to_chars(std::begin(digits), std::end(digits), static_cast<std::uint32_t>(c), 16).ptr;
  std::string hex(digits, end);
  for (char& d : hex) d = d >= 'a' && d <= 'f' ? static_cast<char>(d - 'a' + 'A') : d;
  if (hex.size() < 4) hex.insert(0, 4 - hex.size(), '0');
  out += "\\[u" + hex + "]";
}

// `minus`: '-' as \- (see above); a date keeps its plain hyphens, which
// formatters read as a date.
std::string text(std::string_view raw, bool minus = true) {
  std::string out;
  bool line_start = true;
  for (std::size_t pos = 0; pos < raw.size();) {
    const cli::utf8::Decoded decoded = cli::utf8::decode(raw, pos);
    pos += decoded.size;
    if (!decoded.valid) {
      out += "\\[uFFFD]";  // the tree's texts are UTF-8; anything else shows as a replacement character
      line_start = false;
      continue;
    }
    const char32_t c = decoded.code_point;
    if (c >= 0x80) {
      append_non_ascii(out, c);
      line_start = false;
      continue;
    }
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    line_start = c == '\n';
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && minus) {
      out += "\\-";
    } else if (c == '\t') {
      out += ' ';  // a tab in filled text moves to a tab stop, not by a space
    } else if ((c < 0x20 && c != '\n') || c == 0x7F) {
      out += "\\[uFFFD]";  // a control character has no place on a page: formatters skip it, or worse
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// An argument of a macro: one quoted word, so a " inside is written as \(dq.
std::string macro_argument(std::string_view raw, bool minus = true) {
  std::string out = "\"";
  for (char c : text(raw, minus)) {
    if (c == '"') {
      out += "\\(dq";
    } else {
      out += c;
    }
  }
  return out += '"';
}

// The page as it is written: appended to one string (no stream, whose locale
// machinery a tool would link only for this).
struct Page {
  std::string text;
  Page& operator<<(std::string_view more) {
    text += more;
    return *this;
  }
};

// Whether a line that ends in `word` ends a sentence for roff, which would
// then put two blanks where the line is joined to the next.
bool ends_sentence(std::string_view word) {
  while (!word.empty() && std::string_view(")]\"'*").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return !word.empty() && (word.back() == '.' || word.back() == '?' || word.back() == '!');
}

// Roff text (escaped) broken at blanks into lines of at most 80 bytes, as
// man pages are written: a formatter fills them back into paragraphs, with
// the one blank the text had (\& after a line's last word that ends like a
// sentence). A word longer than that stays whole; a line that would start
// with . or ' gets \&.
std::string filled(std::string_view roff) {
  constexpr std::size_t width = 80;
  std::string out;
  std::size_t line_start = 0;  // in `out`
  std::size_t pos = 0;
  while (pos < roff.size()) {
    const std::size_t end = std::min(roff.find_first_of(" \n", pos), roff.size());
    const std::string_view word = roff.substr(pos, end - pos);
    const bool fresh = out.size() == line_start;
    if (!fresh && out.size() - line_start + 1 + word.size() > width) {
      if (ends_sentence(std::string_view(out).substr(line_start))) out += "\\&";
      out += '\n';
      line_start = out.size();
      if (!word.empty() && (word.front() == '.' || word.front() == '\'')) out += "\\&";
    } else if (!fresh) {
      out += ' ';
    }
    out += word;
    if (end < roff.size() && roff[end] == '\n') {
      out += '\n';
      line_start = out.size();
    }
    pos = end + 1;
  }
  return out;
}

// The date's macro argument: a date such as 2026-12-20 as it is (no \- for its
// hyphens, so that formatters read it as a date), anything else escaped.
std::string date_argument(std::string_view date) {
  const bool plain = std::ranges::all_of(date, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
  return plain ? "\"" + std::string(date) + "\"" : macro_argument(date);
}

std::string bold(std::string_view raw) { return "\\fB" + text(raw) + "\\fR"; }
std::string italic(std::string_view raw) { return "\\fI" + text(raw) + "\\fR"; }

std::string upper(std::string_view raw) {
  std::string out(raw);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return out;
}

// The words after the program's name: "live start".
std::string relative_path(const CommandView& command) {
  std::string path;
  for (std::size_t i = 1; i < command.words.size(); ++i) path += (path.empty() ? "" : " ") + command.words[i];
  return path;
}

std::string positional_form(const PositionalView& positional) {
  std::string form =
      positional.required ? "<" + italic(positional.value_name) + ">" : "[" + italic(positional.value_name) + "]";
  if (positional.trailing) form += "...";
  return form;
}

// "vorn poll [OPTIONS] <ID> [MODE]", as the help output's usage line.
std::string usage(const CommandView& command) {
  std::string line = bold(command.path());
  if (command.has_declared_options) line += " [" + italic("OPTIONS") + "]";
  for (const PositionalView& positional : command.positionals) line += " " + positional_form(positional);
  if (command.has_subcommands()) {
    line += command.requires_subcommand ? " <" + italic("COMMAND") + ">" : " [" + italic("COMMAND") + "]";
  }
  return line;
}

std::string option_tag(const OptionView& option) {
  std::string tag;
  for (const std::string& name : option.spellings()) tag += (tag.empty() ? "" : ", ") + bold(name);
  if (option.takes_value()) tag += " " + italic(option.value_name);
  if (option.takes_value() && option.repeated) tag += "...";
  return tag;
}

void write_entry(Page& out, const std::string& tag, std::string_view body) {
  out << ".TP\n" << tag << "\n";
  if (!body.empty()) out << filled(text(body)) << "\n";
}

// The possible values of an argument, one item each, inside its entry.
void write_choices(Page& out, const std::vector<detail::ChoiceView>& choices) {
  if (choices.empty()) return;
  // .PD 0: the items one under the other, without a blank line between them.
  out << ".RS\n.PP\nPossible values:\n.PD 0\n";
  for (const detail::ChoiceView& choice : choices) {
    std::string item = bold(choice.value);
    if (!choice.help.empty()) item += ": " + text(choice.help);
    out << ".IP \\(bu 2\n" << filled(item) << "\n";
  }
  out << ".PD\n.RE\n";
}

void write_commands(Page& out, const CommandView& parent) {
  for (const CommandView& sub : parent.subcommands) {
    write_entry(out, bold(relative_path(sub)), sub.about);
    if (!sub.has_subcommands()) continue;
    out << ".RS\n";
    write_commands(out, sub);
    out << ".RE\n";
  }
}

void write_options(Page& out, const CommandView& command) {
  for (const PositionalView& positional : command.positionals) {
    write_entry(out, positional_form(positional), positional.help);
    write_choices(out, positional.choices);
  }
  for (const OptionView& option : command.options) {
    write_entry(out, option_tag(option), option.help);
    write_choices(out, option.choices);
  }
}

// How to load the completion that the program serves itself.
void write_completion(Page& out, const ManPageInfo& program) {
  const std::string name(program.tool.name);
  const std::string& variable = program.completion_variable;
  out << ".SH COMPLETION\n"
      << filled(text(name) + " completes its own command line in bash, zsh and fish. With " + bold(variable) +
                " set to " + bold("bash") + ", " + bold("zsh") + " or " + bold("fish") + " and no arguments, " +
                text(name) +
                " prints the script that registers completion in that shell; the completion files installed for "
                "the three shells are these scripts. To load one by hand:")
      << "\n.PP\n.RS\n.nf\n"
      << text("eval \"$(" + variable + "=bash " + name + ")\"") << "\n"
      << text("source <(" + variable + "=zsh " + name + ")") << "    # after compinit\n"
      << text(variable + "=fish " + name + " | source") << "\n"
      << ".fi\n.RE\n.PP\n"
      << filled("At each TAB the script calls " + text(name) + " again, with " + text(variable) +
                " set and the words of the line, and " + text(name) +
                " answers from its command tree what may come at the cursor: subcommands, options not yet given, "
                "the value that is expected, or file names where a value is a path.")
      << "\n";
}

// A section of tagged paragraphs, one per item; nothing when there are none.
void write_items(Page& out, std::string_view heading, const std::vector<ManItem>& items, bool code_terms) {
  if (items.empty()) return;
  out << ".SH " << heading << "\n";
  for (const ManItem& item : items) write_entry(out, code_terms ? bold(item.term) : text(item.term), item.text);
}

}  // namespace

// Cold: a man page is written once in a while, so it is compiled for size, and with it
// what only it calls.
[[gnu::cold]] std::string man_page(const cli::Command& root, const ManPageInfo& program) {
  const std::string name(program.tool.name);
  const CommandView tree = detail::view_of(root, name);
  Page out;
  out << ".\\\" Manual page for " << text(name) << ". Generated from its command tree: do not edit.\n"
      << ".TH " << macro_argument(upper(name)) << " 1 " << date_argument(program.date) << " "
      << macro_argument(name + " " + std::string(program.tool.version))
      << " \"User Commands\"\n"
      // No hyphenation and no justification: names and option spellings stay whole and can be searched for.
      << ".nh\n.ad l\n"
      << ".SH NAME\n"
      << filled(text(name) + " \\- " + text(program.tool.about)) << "\n"
      << ".SH SYNOPSIS\n"
      << usage(tree) << "\n"
      << ".SH DESCRIPTION\n"
      << filled(text(program.tool.about)) << "\n";
  if (tree.has_subcommands()) {
    out << ".SH COMMANDS\n";
    write_commands(out, tree);
  }
  out << ".SH OPTIONS\n";
  write_options(out, tree);
  for (const CommandView* command : detail::all_commands(tree)) {
    if (command == &tree || command->is_help) continue;
    out << ".SS " << macro_argument(command->path()) << "\n" << usage(*command) << "\n";
    write_options(out, *command);
  }
  if (!program.completion_variable.empty()) write_completion(out, program);
  write_items(out, "EXIT STATUS", program.exit_statuses, true);
  write_items(out, "ENVIRONMENT", program.environment, true);
  write_items(out, "EXAMPLES", program.examples, true);
  out << ".SH VERSION\n" << text(program.tool.version) << "\n";
  return std::move(out.text);
}

}  // namespace cli
