// Help pages of the vorn command line wrapped at a terminal's width, checked
// as properties of the page rather than as text: lines fit, wrapped help
// stays in its column, nothing is lost, and widths count columns, not bytes.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/display_width.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {
namespace {

constexpr std::size_t entry_indent = 2;  // where a section's entries start

std::string page_of(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> argv{"vorn"};
  argv.insert(argv.end(), words.begin(), words.end());
  const auto result = try_parse_cli(argv, cli::RenderOptions{.width = width});
  if (result.has_value()) return "<parsed instead of showing help>";
  return result.error().text();
}

std::vector<std::string> lines_of(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::size_t indent_of(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

std::size_t columns(std::string_view text) { return cli::display_width(text); }

// One line of a help section: an entry ("  --once  Exit after ...") or a line
// of help on its own (a continuation, or help placed under its entry).
struct SectionLine {
  std::size_t number = 0;  // in the page, from 1
  bool is_entry = false;
  std::optional<std::size_t> column;  // where help text starts on this line, in columns
  std::string_view help;              // the help text on this line, if any
};

// Entries start at the entry indent, or four further for an option without a
// short name ("      --once"); help never starts that far left.
bool is_entry_line(std::string_view line) {
  const std::size_t indent = indent_of(line);
  return indent == entry_indent || indent == entry_indent + 4;
}

SectionLine read_section_line(std::string_view line, std::size_t number) {
  SectionLine read{.number = number, .is_entry = is_entry_line(line), .column = std::nullopt, .help = {}};
  std::size_t help_at = std::string_view::npos;
  if (read.is_entry) {
    // An entry's name has single blanks at most ("-m, --message <MESSAGE>"); two or more end it.
    const std::size_t gap = line.find("  ", indent_of(line));
    if (gap != std::string_view::npos) help_at = line.find_first_not_of(' ', gap);
  } else {
    help_at = indent_of(line);
  }
  if (help_at != std::string_view::npos && help_at < line.size()) {
    read.column = columns(line.substr(0, help_at));
    read.help = line.substr(help_at);
  }
  return read;
}

// The blocks of a page, separated by empty lines: about, usage, then sections.
struct Block {
  std::size_t first_line = 0;  // index into the page's lines
  std::vector<std::string> lines;
};

std::vector<Block> blocks_of(const std::vector<std::string>& lines) {
  std::vector<Block> blocks;
  bool open = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      open = false;
      continue;
    }
    if (!open) blocks.push_back({i, {}});
    open = true;
    blocks.back().lines.push_back(lines[i]);
  }
  return blocks;
}

bool is_section(const Block& block) {
  const std::string& heading = block.lines.front();
  return heading == "Commands:" || heading == "Arguments:" || heading == "Options:";
}

// Checks lines that a wrap at `width` made out of one paragraph: each fits
// unless it is one word too wide on its own, and none could have taken the
// first word of the next line.
void expect_filled(const std::vector<SectionLine>& paragraph, std::size_t width) {
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    const SectionLine& line = paragraph[i];
    const std::size_t end = *line.column + columns(line.help);
    if (end > width) {
      // Only a word wider than the whole line may pass the width, and then from the left margin.
      EXPECT_EQ(words_of(line.help).size(), 1U) << "line " << line.number << " is " << end << " columns wide";
      EXPECT_EQ(*line.column, 0U) << "line " << line.number << " is " << end << " columns wide";
    }
    if (i + 1 < paragraph.size()) {
      const std::string next_word = words_of(paragraph[i + 1].help).front();
      EXPECT_GT(end + 1 + columns(next_word), width)
          << "line " << line.number << " ends at column " << end << " but left '" << next_word << "' to line "
          << paragraph[i + 1].number;
    }
  }
}

struct WrapCase {
  std::string label;
  std::vector<std::string> words;
  std::size_t width;
};

void PrintTo(const WrapCase& wrap, std::ostream* out) {
  *out << "vorn";
  for (const std::string& word : wrap.words) *out << ' ' << word;
  *out << " at " << wrap.width << " columns";
}

class WrappedHelp : public testing::TestWithParam<WrapCase> {};

TEST_P(WrappedHelp, FitsTheWidthAndKeepsItsColumns) {
  const WrapCase& wrap = GetParam();
  const std::string page = page_of(wrap.words, wrap.width);
  const std::string unwrapped = page_of(wrap.words, 0);
  SCOPED_TRACE("page:\n" + page);

  // Wrapping moves words to other lines; it neither drops, adds nor splits one.
  EXPECT_EQ(words_of(page), words_of(unwrapped));

  const std::vector<std::string> lines = lines_of(page);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FALSE(lines[i].ends_with(' ')) << "line " << i + 1 << " ends in a blank";
  }

  // Arguments and Options share one help column; Commands has its own.
  std::optional<std::size_t> arguments_column;
  for (const Block& block : blocks_of(lines)) {
    if (!is_section(block)) {
      // About or usage: paragraphs from the left margin.
      std::vector<SectionLine> paragraph;
      for (std::size_t i = 0; i < block.lines.size(); ++i) {
        paragraph.push_back(
            {.number = block.first_line + i + 1, .is_entry = false, .column = 0, .help = block.lines[i]});
      }
      expect_filled(paragraph, wrap.width);
      continue;
    }
    const bool commands = block.lines.front() == "Commands:";
    std::optional<std::size_t> column = commands ? std::nullopt : arguments_column;
    std::vector<SectionLine> paragraph;  // the help lines of the current entry
    for (std::size_t i = 1; i < block.lines.size(); ++i) {
      const SectionLine line = read_section_line(block.lines[i], block.first_line + i + 1);
      if (line.is_entry) {
        expect_filled(paragraph, wrap.width);
        paragraph.clear();
      }
      if (!line.column) continue;  // an entry without help, or with its help below
      if (!column) column = line.column;
      if (*line.column < *column && words_of(line.help).size() == 1) {
        // One word too long for the column moves left just enough to end at the width.
        EXPECT_EQ(*line.column + columns(line.help), wrap.width) << "line " << line.number;
      } else {
        EXPECT_EQ(*line.column, *column) << "help on line " << line.number << " starts at column " << *line.column;
      }
      paragraph.push_back(line);
    }
    expect_filled(paragraph, wrap.width);
    if (!commands) arguments_column = column;
  }
}

std::string label_of(const testing::TestParamInfo<WrapCase>& param) { return param.param.label; }

std::vector<WrapCase> wrap_cases() {
  return {
      // Help beside its entries, wrapped within the columns left of the width.
      {"vorn_help_80", {"--help"}, 80},
      {"vorn_help_60", {"--help"}, 60},
      {"poll_help_80", {"poll", "--help"}, 80},
      {"echo_commune_help_80", {"_echo-commune", "--help"}, 80},
      // "→" and "—" take three bytes and one column each.
      {"version_remind_help_80", {"version-remind", "--help"}, 80},
      {"live_fork_help_80", {"live", "fork", "--help"}, 80},
      // Too little room beside the entries: help goes on lines of its own under them.
      {"poll_help_60", {"poll", "--help"}, 60},
      {"version_remind_help_40", {"version-remind", "--help"}, 40},
  };
}

INSTANTIATE_TEST_SUITE_P(golden, WrappedHelp, testing::ValuesIn(wrap_cases()), label_of);

}  // namespace
}  // namespace vorn
