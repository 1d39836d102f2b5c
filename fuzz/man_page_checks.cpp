/*
 * Builds the manual page of a drawn grammar and finds the first thing wrong with it. problems()
 * cuts the page into lines, checks each line by itself for requests, escapes and control
 * characters, then gathers the entry tags under each heading and compares them with the drawn
 * command tree. The helpers share no state: a check returns its finding as text, an empty one
 * meaning that nothing is wrong, and the caller stops at the first that is not empty. page_of()
 * fills the page with fixed texts, some of which look like roff markup, under the tool name from
 * which problems() spells its paths.
 */
#include "man_page_checks.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace man_page_checks {
namespace {

using engine_model::DrawnArg;
using engine_model::DrawnCommand;

// A last line without a newline still counts, since a failed find() is capped to the page's size,
// and a final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < page.size()) {
    const std::size_t end = std::min(page.find('\n', start), page.size());
    lines.push_back(page.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The parts one after another, for messages built inside loops.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

// Capital digits only: \[u00E9] passes in escape_end(), \[u00e9] does not.
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Where the escape at line[at] (a backslash) ends, or 0 if it is none the writer uses.
std::size_t escape_end(std::string_view line, std::size_t at) {
  if (at + 1 >= line.size()) return 0;
  const char kind = line[at + 1];
  if (kind == 'e' || kind == '-' || kind == '&') return at + 2;
  if (kind == 'f')
    return at + 2 < line.size() && std::string_view("BIR").find(line[at + 2]) != std::string_view::npos ? at + 3 : 0;
  // Takes any two characters as the name: \(bu at 0 ends at 4.
  if (kind == '(') return at + 3 < line.size() ? at + 4 : 0;
  if (kind == '[' && at + 2 < line.size() && line[at + 2] == 'u') {
    std::size_t end = at + 3;
    while (end < line.size() && is_hex(line[end])) ++end;
    // Needs at least four digits. In \[u00E9] at 0 the digits fill 3 to 6, so end is 7, above 6,
    // and the bracket at 7 makes the result 8; with three digits end stops at 6 and the escape is
    // refused.
    return end > at + 6 && end < line.size() && line[end] == ']' ? end + 1 : 0;
  }
  return 0;
}

constexpr std::array<std::string_view, 10> section_names = {"NAME",     "SYNOPSIS",   "DESCRIPTION", "COMMANDS",
                                                            "OPTIONS",  "COMPLETION", "EXIT STATUS", "ENVIRONMENT",
                                                            "EXAMPLES", "VERSION"};

// A line that begins with neither control character is plain text to roff and passes here.
// `number` counts from 1.
std::string request_problem(const std::string& line, std::size_t number) {
  if (line.empty()) return {};
  const std::string where = "line " + std::to_string(number) + " '" + line + "'";
  if (line[0] == '\'') return where + ": a request with the no-break control character";
  if (line[0] == '.') {
    if (line.starts_with(".\\\"") && number == 1) return {};  // the comment that opens the page
    for (const std::string_view bare :
         {".nh", ".ad l", ".TP", ".RS", ".RE", ".PP", ".nf", ".fi", ".PD 0", ".PD", ".IP \\(bu 2"}) {
      // Compared as a whole line, so one of these macros with anything after it is refused too.
      if (line == bare) return {};
    }
    if (line.starts_with(".TH \"") || line.starts_with(".SS \"")) return {};
    // A section must have one of the fixed names, taken from column 4 on. The exit status text
    // ".SH not a section" that page_of() supplies would be caught here if it came out at the start
    // of a line unescaped.
    if (line.starts_with(".SH ") && std::find(section_names.begin(), section_names.end(),
                                              std::string_view(line).substr(4)) != section_names.end()) {
      return {};
    }
    return where + ": a request the writer never writes";
  }
  return {};
}

std::string escape_problem(const std::string& line, std::size_t number) {
  for (const char c : line) {
    // The cast matters where char is signed: without it the bytes of non-ASCII UTF-8 text would be
    // negative and count as below 0x20.
    if ((static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) {
      return "line " + std::to_string(number) + ": a control character, which formatters skip or act on";
    }
  }
  // The first line may be the opening comment, and its \" is not an escape that escape_end()
  // accepts.
  if (number == 1) return {};
  // The search resumes behind the whole escape. A result other than 0 lies past the backslash, so
  // each round moves forward.
  for (std::size_t at = line.find('\\'); at != std::string::npos; at = line.find('\\', at)) {
    const std::size_t end = escape_end(line, at);
    if (end == 0) return "line " + std::to_string(number) + " '" + line + "': an escape the writer never writes";
    at = end;
  }
  return {};
}

// A text as the page writes it in roman: '-' as \- (the names here hold nothing else to escape).
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}
// bold("--no-color") gives \fB\-\-no\-color\fR.
std::string bold(std::string_view text) { return "\\fB" + roff(text) + "\\fR"; }

// The tag an option's entry starts with: its spellings, the short one first,
// then its negation.
std::string option_tag(const DrawnArg& arg) {
  // A negation is joined with a comma whatever came before, so it relies on a short or long
  // spelling being there already. Short v, long verbose and negation quiet give \fB\-v\fR,
  // \fB\-\-verbose\fR, \fB\-\-quiet\fR.
  std::string tag;
  if (arg.short_name != '\0') tag = bold(std::string("-") + arg.short_name);
  if (!arg.long_name.empty()) tag += (tag.empty() ? "" : ", ") + bold("--" + arg.long_name);
  if (!arg.negation.empty()) tag += ", " + bold("--" + arg.negation);
  return tag;
}

// Whether `line` is the entry of `arg`, whose spellings are `tag`: a flag or a
// counter alone, an option with a value its value's name, and "..." after it
// when each use takes a value or a list.
bool entry_of(const DrawnArg& arg, const std::string& tag, const std::string& line) {
  if (arg.takes_no_value()) return line == tag;
  const bool repeated = arg.list || arg.repeat == engine_model::Repeat::Collect;
  // The space and \fI right after the tag keep an option from matching an entry that lists further
  // spellings. Comparing the two truth values reports missing dots as well as surplus ones.
  return line.starts_with(tag + " \\fI") && line.ends_with("\\fR...") == repeated;
}

struct Part {
  std::vector<std::string> tags;  // the line after each .TP
};

// The tags of the entries of each part: "" for the root's OPTIONS, a command's path for its section.
std::vector<std::pair<std::string, Part>> parts_of(const std::vector<std::string>& lines,
                                                   std::vector<std::string>& commands) {
  std::vector<std::pair<std::string, Part>> parts;
  std::string section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(".SH ")) {
      section = line.substr(4);
      // The empty path marks the root's part; problems() relies on it being the first.
      if (section == "OPTIONS") parts.emplace_back("", Part{});
      continue;
    }
    if (line.starts_with(".SS \"") && line.size() > 6) {
      section = "OPTIONS";
      // Drops the five characters before the path and the closing quote: .SS "tool a" is 12
      // characters long, so substr(5, 6) leaves tool a.
      parts.emplace_back(line.substr(5, line.size() - 6), Part{});
      continue;
    }
    // The tag is the line after .TP, so a .TP that ends the page has none to record.
    if (line != ".TP" || i + 1 >= lines.size()) continue;
    if (section == "OPTIONS" && !parts.empty()) parts.back().second.tags.push_back(lines[i + 1]);
    if (section == "COMMANDS") commands.push_back(lines[i + 1]);
  }
  return parts;
}

// Lists each parent before its children. The pointers lead into `command`, which has to outlive
// `out`.
void expected_commands(const DrawnCommand& command, const std::string& path,
                       std::vector<std::pair<std::string, const DrawnCommand*>>& out) {
  for (const DrawnCommand& sub : command.subcommands) {
    // Skipping here also leaves out everything below the hidden command, as the recursion is never
    // reached.
    if (sub.hidden) continue;
    const std::string sub_path = path + " " + sub.name;
    out.emplace_back(sub_path, &sub);
    expected_commands(sub, sub_path, out);
  }
}

std::string part_problem(const DrawnCommand& command, const std::string& path, const Part& part) {
  std::size_t positionals = 0;
  for (const DrawnArg& arg : command.args) {
    if (arg.positional()) {
      ++positionals;
      continue;
    }
    const std::string tag = option_tag(arg);
    const auto count = std::count_if(part.tags.begin(), part.tags.end(),
                                     [&](const std::string& line) { return entry_of(arg, tag, line); });
    if (count != 1) {
      return joined(
          {"the part of '", path, "' has ", std::to_string(count), " entries for '", arg.id, "' (", tag, ")"});
    }
  }
  // Positionals are compared by number alone, told from options by the bracket that opens their
  // tag.
  const auto shown =
      static_cast<std::size_t>(std::count_if(part.tags.begin(), part.tags.end(), [](const std::string& line) {
        return line.starts_with("<\\fI") || line.starts_with("[\\fI");
      }));
  if (shown != positionals) {
    return "the part of '" + path + "' has " + std::to_string(shown) + " positional entries, the command " +
           std::to_string(positionals);
  }
  return {};
}

}  // namespace

std::string page_of(const DrawnCommand& drawn) {
  const cli::Command root = engine_model::declare(drawn);
  return cli::man_page(root, {.tool = {.name = "tool", .about = "A tool \\fB with .SH in it", .version = "1.0"},
                              .completion_variable = "TOOL_COMPLETE",
                              .date = "2026-01-01",
                              .exit_statuses = {{"0", "Fine."}, {"2", ".SH not a section"}},
                              .environment = {{"TOOL_OUTPUT", "'json' prints JSON"}},
                              .examples = {{"tool -x --y", "Runs it."}}});
}

std::string problems(const DrawnCommand& drawn, const std::string& page) {
  const std::vector<std::string> lines = lines_of(page);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::string why = request_problem(lines[i], i + 1); !why.empty()) return why;
    if (std::string why = escape_problem(lines[i], i + 1); !why.empty()) return why;
  }
  std::vector<std::string> listed;
  const std::vector<std::pair<std::string, Part>> parts = parts_of(lines, listed);
  std::vector<std::pair<std::string, const DrawnCommand*>> expected;
  expected_commands(drawn, "tool", expected);
  // Also fails when a command's section comes before OPTIONS, since the first part then has a
  // path.
  if (parts.empty() || !parts.front().first.empty()) return "the page has no OPTIONS section";
  if (std::string why = part_problem(drawn, "tool", parts.front().second); !why.empty()) return why;
  for (const auto& entry : expected) {
    const std::string& path = entry.first;
    const DrawnCommand* command = entry.second;
    const auto headings =
        std::count_if(parts.begin(), parts.end(), [&](const auto& part) { return part.first == path; });
    if (headings != 1) return "'" + path + "' has " + std::to_string(headings) + " sections";
    const auto found = std::find_if(parts.begin(), parts.end(), [&](const auto& part) { return part.first == path; });
    if (std::string why = part_problem(*command, path, found->second); !why.empty()) return why;
    // COMMANDS leaves out the tool's name: substr(5) cuts "tool ", so "tool a b" is looked for as
    // \fBa b\fR.
    const std::string relative = bold(path.substr(5));
    if (std::count(listed.begin(), listed.end(), relative) != 1)
      return "COMMANDS lists '" + path + "' otherwise than once";
  }
  // Every section is a visible command's or a help subcommand's.
  for (const auto& entry : parts) {
    const std::string& path = entry.first;
    if (path.empty()) continue;
    const bool known = std::any_of(expected.begin(), expected.end(), [&](const auto& e) { return e.first == path; });
    if (!known && !path.ends_with(" help")) return "a section for '" + path + "', which no visible command has";
  }
  return {};
}

}  // namespace man_page_checks
