#include "cli/base/text/escape.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cli/base/text/unicode.hpp"
#include "cli/base/text/utf8.hpp"

namespace cli {
namespace {

constexpr char hex_upper[] = "0123456789ABCDEF";
constexpr char hex_lower[] = "0123456789abcdef";

// The escaped form of one character, at most "\u{10ffff}" or four "\xHH".
class Piece {
 public:
  void add(char c) { bytes_[size_++] = c; }
  void add(std::string_view text) {
    for (char c : text) add(c);
  }
  void add_byte_escape(std::uint8_t byte) {
    add("\\x");
    add(hex_upper[byte >> 4U]);
    add(hex_upper[byte & 0xFU]);
  }
  void add_code_point_escape(char32_t c) {
    std::array<char, 8> digits{};
    std::size_t count = 0;
    do {
      digits[count++] = hex_lower[c & 0xFU];
      c >>= 4U;
    } while (c != 0);
    add("\\u{");
    while (count > 0) add(digits[--count]);
    add('}');
  }
  [[nodiscard]] std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 16> bytes_{};
  std::size_t size_ = 0;
};

char short_escape(char32_t c) {
  switch (c) {
    case '\t': return 't';
    case '\r': return 'r';
    case '\n': return 'n';
    case '\0': return '0';
    default: return 0;
  }
}

}  // namespace

bool prints_as_itself(char32_t c) {
  if (c == ' ') return true;
  if (unicode::is_grapheme_extend(c)) return false;
  using unicode::Category;
  switch (unicode::category(c)) {
    case Category::Control:
    case Category::Format:
    case Category::LineSeparator:
    case Category::ParagraphSeparator:
    case Category::SpaceSeparator:
    case Category::Surrogate:
    case Category::PrivateUse:
    case Category::Unassigned: return false;
    default: return true;
  }
}

std::size_t append_escaped(std::string& out, std::string_view text, const EscapeOptions& options) {
  std::size_t room = options.room;
  std::size_t pos = 0;
  const auto plain = [&](char byte) {
    return byte >= 0x20 && byte < 0x7F && options.backslashed.find(byte) == std::string_view::npos;
  };
  while (pos < text.size()) {
    // A run of printable ASCII, most of every text, is shown as it is.
    std::size_t run = 0;
    while (pos + run < text.size() && plain(text[pos + run])) ++run;
    if (run > 0) {
      const std::size_t shown = std::min(run, room);
      out.append(text, pos, shown);
      room -= shown;
      pos += shown;
      if (shown < run) break;
      continue;
    }
    const utf8::Decoded c = utf8::decode(text, pos);
    const std::string_view source = text.substr(pos, c.size);
    Piece piece;
    if (!c.valid) {
      for (char byte : source) piece.add_byte_escape(static_cast<std::uint8_t>(byte));
    } else if (c.code_point < 0x80U &&
               options.backslashed.find(static_cast<char>(c.code_point)) != std::string_view::npos) {
      piece.add('\\');
      piece.add(static_cast<char>(c.code_point));
    } else if (const char letter = short_escape(c.code_point); letter != 0) {
      piece.add('\\');
      piece.add(letter);
    } else if (!prints_as_itself(c.code_point)) {
      piece.add_code_point_escape(c.code_point);
    }
    const std::string_view shown = piece.view().empty() ? source : piece.view();
    if (shown.size() > room) break;
    out += shown;
    room -= shown.size();
    pos += c.size;
  }
  return pos;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

// Longer words are cut short (with "...") where a message quotes them: at
// most this many bytes of what the quote shows, escapes included.
constexpr std::size_t longest_quoted_word = 200;

std::string quoted(std::string_view word) {
  // A message quotes what was typed, not megabytes of it; the room always
  // holds the first character, so a quote is never empty unless the word is.
  std::string out;
  out.reserve(std::min(word.size(), longest_quoted_word) + 8);
  out += '\'';
  const std::size_t shown = append_escaped(out, word, {.backslashed = {}, .room = longest_quoted_word});
  if (shown < word.size()) out += "...";
  out += '\'';
  return out;
}

namespace {

// A control character: C0 but the line feed, or DEL.
bool is_control(unsigned char byte) { return byte < 0x20 ? byte != '\n' : byte == 0x7F; }

}  // namespace

// Each byte is tested with bitwise operations and no early exit, so that an
// optimising compiler reads many bytes at a time: whole help pages are scanned.
bool holds_control(std::string_view text) {
  unsigned char found = 0;  // byte lanes: the widest a vector of them holds
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    found |= static_cast<unsigned char>((byte < 0x20) & (byte != '\n')) | static_cast<unsigned char>(byte == 0x7F);
  }
  return found != 0;
}

void append_for_terminal(std::string& out, std::string_view text) {
  if (!holds_control(text)) {
    out += text;
    return;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      out += ' ';
    } else if (is_control(byte)) {
      out += "\xEF\xBF\xBD";  // U+FFFD
    } else {
      out += c;
    }
  }
}

bool replace_controls(std::string& text) {
  if (!holds_control(text)) return false;
  std::string out;
  out.reserve(text.size() + 8);
  append_for_terminal(out, text);
  const bool changed = out != text;
  text = std::move(out);
  return changed;
}

}  // namespace cli
