/*
 * Each quoting function wraps its text in single quotes and escapes only what would end or alter
 * them, so empty text still gives one word, `''`.
 */
#include "quoting.hpp"

namespace cligen {

std::string sh_quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and reopens them: `it's` becomes `'it'\''s'`.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out += '\'';
}

std::string fish_quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out += '\'';
}

std::string one_line(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return out;
}

std::string function_name_part(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores.
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!keep) c = '_';
  }
  return out;
}

}  // namespace cligen
