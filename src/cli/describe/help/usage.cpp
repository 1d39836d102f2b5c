/*
 * Gathers a command's usage line as words and then lays them out at a given width. usage_of splits
 * the typed path and adds placeholders for what the command declares; append_usage joins the words
 * and breaks the line only between them, so a placeholder is never cut.
 */
#include "cli/describe/help/usage.hpp"

#include <algorithm>

#include "cli/base/text/display_width.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/style.hpp"

namespace cli {

namespace {
constexpr std::string_view usage_heading = "Usage:";
}  // namespace

Usage usage_of(const Command& command, std::string_view command_path) {
  Usage usage;
  // The path's words, [OPTIONS], the positionals and <COMMAND>.
  usage.words.reserve(static_cast<std::size_t>(std::ranges::count(command_path, ' ')) + command.args().size() + 3);
  std::size_t start = 0;
  while (start <= command_path.size()) {
    const std::size_t blank = std::min(command_path.find(' ', start), command_path.size());
    // Blanks in a row or at an end give an empty word, which is skipped.
    if (blank > start) usage.words.emplace_back(command_path.substr(start, blank - start));
    start = blank + 1;
  }
  if (std::ranges::any_of(command.args(), [](const Arg& arg) { return !arg.is_positional(); })) {
    usage.words.emplace_back("[OPTIONS]");
  }
  for (const Arg& arg : command.args()) {
    if (arg.is_positional()) usage.words.push_back(display_name(arg));
  }
  if (command.has_subcommands()) {
    const bool required = command.is_subcommand_required() || command.is_arg_required_else_help();
    usage.words.emplace_back(required ? "<COMMAND>" : "[COMMAND]");
  }
  return usage;
}

std::string layout_usage(const Usage& usage, const RenderOptions& options) {
  std::string line;
  append_usage(line, usage, options);
  return line;
}

void append_usage(std::string& line, const Usage& usage, const RenderOptions& options) {
  append_styled(line, usage_heading, Style::Heading, options.styled);
  const std::size_t indent = usage_heading.size() + 1;
  std::size_t column = usage_heading.size();
  for (const std::string& word : usage.words) {
    const std::size_t width = display_width(word);
    // The first word stays beside the heading at any width, because column is then 6 and indent 7.
    // At width 20, "vorn" ends at column 11; "[OPTIONS]" would need 11 + 1 + 9 = 21, so it moves
    // to a new line.
    if (options.width != 0 && column > indent && column + 1 + width > options.width) {
      line += '\n';
      line.append(indent, ' ');
      column = indent;
    } else {
      line += ' ';
      ++column;
    }
    line += word;
    column += width;
  }
}

}  // namespace cli
