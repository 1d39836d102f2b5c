/*
 * Breaks a text into lines without copying it. wrap_lines cuts at line feeds and hands each
 * paragraph to wrap_paragraph, which appends views of the same text to one shared list, so the
 * caller must keep the text alive while it uses the lines.
 */
#include "cli/describe/help/wrap.hpp"

#include "cli/base/text/display_width.hpp"

namespace cli {
namespace {

std::string_view trim_trailing_blanks(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

// Greedy fill of one line-feed-free paragraph: each line takes words while
// they fit; the blanks between words on one line are kept as written.
void wrap_paragraph(std::string_view paragraph, std::size_t width, std::string_view label,
                    std::vector<std::string_view>& lines) {
  paragraph = trim_trailing_blanks(paragraph);
  // An empty paragraph ends here too and gives an empty line, so blank lines in the text survive.
  if (width == 0 || display_width(paragraph) <= width) {
    lines.push_back(paragraph);
    return;
  }
  std::size_t line_start = std::string_view::npos;  // no word on the current line yet
  std::size_t line_end = 0;
  std::size_t line_width = 0;
  // Blanks before the first word are kept when the paragraph fits, but not once it is wrapped.
  std::size_t pos = paragraph.find_first_not_of(' ');
  while (pos != std::string_view::npos) {
    std::size_t word_end = paragraph.find(' ', pos);
    // "[default: 500]" is one word for wrapping.
    if (word_end != std::string_view::npos && !label.empty() && paragraph.substr(pos, word_end - pos) == label) {
      // Trailing blanks are already cut, so a word always follows this blank and the inner search
      // finds it. The outer one finds nothing when that word is the last, which the next check
      // turns into the paragraph's end.
      word_end = paragraph.find(' ', paragraph.find_first_not_of(' ', word_end));
    }
    if (word_end == std::string_view::npos) word_end = paragraph.size();
    const std::size_t word_width = display_width(paragraph.substr(pos, word_end - pos));
    if (line_start == std::string_view::npos) {
      line_start = pos;
      line_width = word_width;
    } else {
      const std::size_t gap = pos - line_end;  // blanks, one column each
      if (line_width + gap + word_width <= width) {
        line_width += gap + word_width;
      } else {
        // At width 10, "aa  bbb cccc" fills 2 + 2 + 3 = 7 columns; "cccc" would make 12, so "aa
        // bbb" is written and a new line starts at "cccc".
        lines.push_back(paragraph.substr(line_start, line_end - line_start));
        line_start = pos;
        line_width = word_width;
      }
    }
    line_end = word_end;
    pos = paragraph.find_first_not_of(' ', word_end);
  }
  // The loop writes a line only when the next word overflows it, so the last one is still open
  // here.
  if (line_start != std::string_view::npos) lines.push_back(paragraph.substr(line_start, line_end - line_start));
}

}  // namespace

std::vector<std::string_view> wrap_lines(std::string_view text, std::size_t width, std::string_view label) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) {
      wrap_paragraph(text.substr(start), width, label, lines);
      return lines;
    }
    wrap_paragraph(text.substr(start, feed - start), width, label, lines);
    start = feed + 1;
  }
}

}  // namespace cli
