#pragma once
// Readers of the debug text of a command record, written independently of
// the code that prints it: the quoted texts it holds, decoded, and the
// bracket and indent structure of its lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.hpp"

namespace vorn_fuzz {

namespace detail {

inline int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one escape after its backslash at `text[i]`; advances `i` past it.
inline bool decode_escape(std::string_view text, std::size_t& i, std::string& out) {
  if (i >= text.size()) return false;
  const char kind = text[i++];
  switch (kind) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case 't': out += '\t'; return true;
    case 'r': out += '\r'; return true;
    case 'n': out += '\n'; return true;
    case '0': out += '\0'; return true;
    case 'x': {  // one byte that is not part of valid UTF-8
      if (i + 2 > text.size()) return false;
      const int high = hex_value(text[i]);
      const int low = hex_value(text[i + 1]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
      return true;
    }
    case 'u': {  // \u{hex}: lowercase, no leading zeros
      if (i >= text.size() || text[i] != '{') return false;
      std::size_t end = text.find('}', i);
      if (end == std::string_view::npos) return false;
      std::string_view digits = text.substr(i + 1, end - i - 1);
      if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits.front() == '0')) return false;
      std::uint32_t c = 0;
      for (char d : digits) {
        if (!((d >= '0' && d <= '9') || (d >= 'a' && d <= 'f'))) return false;
        c = c * 16 + static_cast<std::uint32_t>(hex_value(d));
      }
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
      out += encode_utf8(c);
      i = end + 1;
      return true;
    }
    default: return false;
  }
}

}  // namespace detail

// The texts between double quotes in `text`, in order, with their escapes
// decoded; nullopt when a quote is unterminated, an escape is malformed, or
// a control character stands unescaped inside quotes.
inline std::optional<std::vector<std::string>> quoted_texts(std::string_view text) {
  std::vector<std::string> texts;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i++] != '"') continue;
    std::string decoded;
    bool closed = false;
    while (i < text.size()) {
      const auto byte = static_cast<unsigned char>(text[i++]);
      if (byte == '"') {
        closed = true;
        break;
      }
      if (byte < 0x20 || byte == 0x7F) return std::nullopt;
      if (byte == '\\') {
        if (!detail::decode_escape(text, i, decoded)) return std::nullopt;
      } else {
        decoded += static_cast<char>(byte);
      }
    }
    if (!closed) return std::nullopt;
    texts.push_back(std::move(decoded));
  }
  return texts;
}

// The first fault in the bracket structure of a debug text, or an empty text.
// Outside quotes, every `{`, `[` and `(` is closed by its partner in order;
// in pretty mode each line is indented four blanks per open bracket (a
// closing bracket at the start of a line counts as closed), every line
// between the first and the last ends with a comma or an opening bracket,
// and no line is empty.
inline std::string layout_problem(std::string_view text, bool pretty) {
  std::string open;  // the unclosed brackets, innermost last
  auto partner = [](char c) { return c == '}' ? '{' : c == ']' ? '[' : '('; };
  std::size_t line_number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const bool last = end == text.size();
    const std::string where = "line " + std::to_string(line_number + 1) + ": ";
    if (!pretty && !last) return "a line feed in plain text";
    if (line.empty()) return where + "empty";

    std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) return where + "blanks only";
    std::size_t pos = indent;
    if (pretty) {
      const char first = line[pos];
      if (first == '}' || first == ']' || first == ')') {
        if (open.empty() || open.back() != partner(first)) return where + "closes a bracket that is not open";
        open.pop_back();
        ++pos;
      }
      if (indent != 4 * open.size()) {
        return where + "indent " + std::to_string(indent) + ", expected " + std::to_string(4 * open.size());
      }
    } else if (indent != 0) {
      return "plain text starts with a blank";
    }
    bool in_quotes = false;
    for (; pos < line.size(); ++pos) {
      const char c = line[pos];
      if (in_quotes) {
        if (c == '\\') {
          ++pos;
        } else if (c == '"') {
          in_quotes = false;
        }
      } else if (c == '"') {
        in_quotes = true;
      } else if (c == '{' || c == '[' || c == '(') {
        open += c;
      } else if (c == '}' || c == ']' || c == ')') {
        if (open.empty() || open.back() != partner(c)) return where + "closes a bracket that is not open";
        open.pop_back();
      }
    }
    if (in_quotes) return where + "a quote left open at the end of the line";
    if (pretty && line_number > 0 && !last) {
      const char tail = line.back();
      if (tail != ',' && tail != '{' && tail != '[' && tail != '(') return where + "ends without a comma";
    }
    if (last) break;
    start = end + 1;
    ++line_number;
  }
  if (!open.empty()) return "brackets left open at the end: " + open;
  return {};
}

}  // namespace vorn_fuzz
