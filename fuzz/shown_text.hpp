#pragma once
// What the program may show of its input on a terminal: the rule every
// message, usage line and text form must keep, checked independently of the
// code that escapes. Valid UTF-8; no control character but the line feed;
// none of the characters that change how the text around them reads
// (format characters such as bidi overrides and zero-width characters, the
// line and paragraph separators); a styled text may hold SGR sequences
// (ESC [ digits ; ... m) and nothing else of ESC.

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "utf8.hpp"

namespace vorn_fuzz {

// Copies `text` without its SGR sequences into `out`; false when an ESC
// starts anything else.
inline bool strip_styles(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x1b') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size() || text[i + 1] != '[') return false;
    std::size_t end = i + 2;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
    if (end >= text.size() || text[end] != 'm') return false;
    i = end;
  }
  return true;
}

// The first thing in `text` that breaks the rule, or an empty text.
inline std::string unsafe_for_terminal(std::string_view text) {
  if (!is_strict_utf8(text)) return "invalid UTF-8";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto size = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < size) {
    const std::int32_t at = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, size, c);
    const auto category = static_cast<UCharCategory>(u_charType(c));
    const bool control = c != '\n' && category == U_CONTROL_CHAR;
    const bool format = category == U_FORMAT_CHAR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
    if (control || format) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
      return std::string(control ? "control character " : "format or separator character ") + hex + " at byte " +
             std::to_string(at);
    }
  }
  return {};
}

}  // namespace vorn_fuzz
