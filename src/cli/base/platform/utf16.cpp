#include "cli/base/platform/utf16.hpp"

#include <cstdint>
#include <string>

namespace cli::utf16 {
namespace {

bool is_high(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append_code_point(std::string& out, char32_t value) {
  const auto byte = [&out](char32_t bits) { out += static_cast<char>(static_cast<std::uint8_t>(bits)); };
  if (value < 0x80) {
    byte(value);
  } else if (value < 0x800) {
    byte(0xC0 | (value >> 6));
    byte(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    byte(0xE0 | (value >> 12));
    byte(0x80 | ((value >> 6) & 0x3F));
    byte(0x80 | (value & 0x3F));
  } else {
    byte(0xF0 | (value >> 18));
    byte(0x80 | ((value >> 12) & 0x3F));
    byte(0x80 | ((value >> 6) & 0x3F));
    byte(0x80 | (value & 0x3F));
  }
}

// The code point that starts at bytes[pos], surrogates accepted, with its size; size 0 if ill-formed.
struct Decoded {
  char32_t value;
  std::size_t size;
};

Decoded decode(std::string_view bytes, std::size_t pos) {
  const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[pos + k]); };
  const std::uint8_t lead = at(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t size = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    value = lead & 0x1FU;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    value = lead & 0x0FU;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    value = lead & 0x07U;
    smallest = 0x10000;
  } else {
    return {0, 0};
  }
  if (bytes.size() - pos < size) return {0, 0};
  for (std::size_t k = 1; k < size; ++k) {
    if ((at(k) & 0xC0U) != 0x80U) return {0, 0};
    value = (value << 6U) | (at(k) & 0x3FU);
  }
  if (value < smallest || value > 0x10FFFF) return {0, 0};
  return {value, size};
}

// The units as UTF-8, a lone surrogate as its three bytes; with
// `escaped_bytes`, U+DC80 to U+DCFF as the byte each stands for.
std::string utf8_of_units(std::u16string_view units, bool escaped_bytes) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (is_high(unit) && i + 1 < units.size() && is_low(units[i + 1])) {
      append_code_point(out, 0x10000 + ((unit - 0xD800) << 10U) + (units[i + 1] - 0xDC00U));
      ++i;
    } else if (escaped_bytes && unit >= 0xDC80 && unit <= 0xDCFF) {
      out += static_cast<char>(static_cast<std::uint8_t>(unit - 0xDC00));
    } else {
      append_code_point(out, unit);
    }
  }
  return out;
}

}  // namespace

std::string wtf8_of(std::u16string_view units) { return utf8_of_units(units, false); }

std::u16string units_of(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Decoded c = decode(bytes, pos);
    if (c.size == 0) {
      units += static_cast<char16_t>(0xDC00 + static_cast<std::uint8_t>(bytes[pos]));  // always 0x80 or more
      ++pos;
    } else if (c.value >= 0x10000) {
      const char32_t offset = c.value - 0x10000;
      units += static_cast<char16_t>(0xD800 + (offset >> 10U));
      units += static_cast<char16_t>(0xDC00 + (offset & 0x3FFU));
      pos += c.size;
    } else {
      units += static_cast<char16_t>(c.value);
      pos += c.size;
    }
  }
  return units;
}

std::string bytes_of(std::u16string_view units) {
  std::string out = utf8_of_units(units, true);
  // Bytes put back side by side can make a character (U+DCC3 U+DCA9 would be "é"): then WTF-8.
  if (units_of(out) != units) return wtf8_of(units);
  return out;
}

std::vector<std::u16string> split_command_line(std::u16string_view line) {
  std::vector<std::u16string> words;
  std::size_t pos = 0;
  const auto is_blank = [](char16_t unit) { return unit == u' ' || unit == u'\t'; };

  // The program: no backslash or doubled quote has a meaning there.
  std::u16string program;
  if (pos < line.size() && line[pos] == u'"') {
    ++pos;
    while (pos < line.size() && line[pos] != u'"') program += line[pos++];
    if (pos < line.size()) ++pos;
  } else {
    while (pos < line.size() && !is_blank(line[pos])) program += line[pos++];
  }
  words.push_back(std::move(program));

  while (true) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos >= line.size()) break;
    std::u16string word;
    int quotes = 0;  // the quotes seen in a row, counted modulo 3 as the runtime counts them; nonzero = quoted
    while (pos < line.size() && (quotes != 0 || !is_blank(line[pos]))) {
      if (line[pos] == u'\\') {
        std::size_t backslashes = 0;
        while (pos < line.size() && line[pos] == u'\\') {
          ++backslashes;
          ++pos;
        }
        if (pos < line.size() && line[pos] == u'"') {
          word.append(backslashes / 2, u'\\');
          if (backslashes % 2 == 1) {
            word += u'"';
            ++pos;
          }
        } else {
          word.append(backslashes, u'\\');
        }
        continue;
      }
      if (line[pos] != u'"') {
        word += line[pos++];
        continue;
      }
      // A quote that counts, then any that follow it at once: every third is a literal one.
      ++quotes;
      ++pos;
      while (pos < line.size() && line[pos] == u'"') {
        if (++quotes == 3) {
          word += u'"';
          quotes = 0;
        }
        ++pos;
      }
      if (quotes == 2) quotes = 0;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace cli::utf16
