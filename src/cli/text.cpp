#include "cli/text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace cli {

// Longer words are cut short (with "...") where a message quotes them.
constexpr std::size_t kLongestQuotedWord = 200;
namespace {

const std::uint8_t* bytes_of(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

constexpr char kHexUpper[] = "0123456789ABCDEF";
constexpr char kHexLower[] = "0123456789abcdef";

void append_byte_escape(std::string& out, std::uint8_t byte) {
  out += "\\x";
  out += kHexUpper[byte >> 4];
  out += kHexUpper[byte & 0xF];
}

void append_code_point_escape(std::string& out, UChar32 c) {
  char digits[8];
  std::size_t count = 0;
  auto rest = static_cast<std::uint32_t>(c);
  do {
    digits[count++] = kHexLower[rest & 0xF];
    rest >>= 4;
  } while (rest != 0);
  out += "\\u{";
  while (count > 0) out += digits[--count];
  out += '}';
}

// C0, DEL and C1: the characters a terminal may act on rather than print.
bool is_control(UChar32 c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::size_t code_point_width(UChar32 c) {
  switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR: return 0;
    default: break;
  }
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH: return 2;
    default: return 1;
  }
}

// Code points of `text`; an ill-formed sequence becomes a value no code point
// has, distinct per lead byte, so it matches only the same bad byte.
std::pmr::vector<UChar32> code_points(std::string_view text, std::pmr::memory_resource* memory) {
  std::pmr::vector<UChar32> points(memory);
  points.reserve(text.size());
  const std::uint8_t* s = bytes_of(text);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = s[i];
    UChar32 c = 0;
    U8_NEXT(s, i, text.size(), c);
    points.push_back(c < 0 ? -1 - lead : c);
  }
  return points;
}

double jaro_similarity(const std::pmr::vector<UChar32>& a, const std::pmr::vector<UChar32>& b,
                       std::pmr::memory_resource* memory) {
  if (a.empty() || b.empty()) return 0.0;
  const std::size_t half = std::max(a.size(), b.size()) / 2;
  const std::size_t window = half > 0 ? half - 1 : 0;

  std::pmr::vector<char> a_matched(a.size(), 0, memory);
  std::pmr::vector<char> b_matched(b.size(), 0, memory);
  std::size_t matches = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t low = i > window ? i - window : 0;
    const std::size_t high = std::min(b.size(), i + window + 1);
    for (std::size_t j = low; j < high; ++j) {
      if (!b_matched[j] && a[i] == b[j]) {
        a_matched[i] = 1;
        b_matched[j] = 1;
        ++matches;
        break;
      }
    }
  }
  if (matches == 0) return 0.0;

  // Matched characters taken in order on both sides; each pair that differs is half a transposition.
  std::size_t out_of_order = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a_matched[i]) continue;
    while (!b_matched[j]) ++j;
    if (a[i] != b[j]) ++out_of_order;
    ++j;
  }
  const auto m = static_cast<double>(matches);
  const double transpositions = static_cast<double>(out_of_order) / 2.0;
  return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + (m - transpositions) / m) / 3.0;
}

constexpr double kSuggestionThreshold = 0.7;

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  const std::uint8_t* s = bytes_of(bytes);
  std::size_t i = 0;
  while (i < bytes.size()) {
    UChar32 c = 0;
    U8_NEXT(s, i, bytes.size(), c);
    if (c < 0) return false;
  }
  return true;
}

std::string quoted(std::string_view word) {
  // A message quotes what was typed, not megabytes of it.
  std::size_t shown = std::min(word.size(), kLongestQuotedWord);
  while (shown < word.size() && shown > 0 && (static_cast<unsigned char>(word[shown]) & 0xC0U) == 0x80U) --shown;
  std::string out;
  out.reserve(shown + 8);
  out += '\'';
  const std::uint8_t* s = bytes_of(word);
  std::size_t i = 0;
  while (i < shown) {
    const std::size_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, word.size(), c);
    if (c < 0) {
      for (std::size_t k = start; k < i; ++k) append_byte_escape(out, s[k]);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (is_control(c)) {
      append_code_point_escape(out, c);
    } else {
      out.append(word.substr(start, i - start));
    }
  }
  if (shown < word.size()) out += "...";
  out += '\'';
  return out;
}

std::size_t display_width(std::string_view text) {
  const std::uint8_t* s = bytes_of(text);
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, text.size(), c);
    width += c < 0 ? i - start : code_point_width(c);
  }
  return width;
}

std::optional<std::string_view> closest_match(std::string_view word, std::span<const std::string_view> candidates) {
  // Jaro similarity is at most (2 + shorter/longer) / 3, so above the
  // threshold the lengths in code points differ by less than a factor of
  // ten (forty in bytes, at up to four bytes a code point): a much longer
  // word cannot be close to any candidate, and is not worth decoding.
  std::size_t longest = 0;
  for (std::string_view candidate : candidates) longest = std::max(longest, candidate.size());
  if (word.size() > 40 * longest) return std::nullopt;
  // Scratch on the stack, small enough for a thread with a small stack: the
  // typed word's code points in one buffer, each comparison's in another
  // that is emptied for the next candidate (a long word spills to the heap).
  alignas(std::max_align_t) std::array<std::byte, 1024> typed_buffer;
  std::pmr::monotonic_buffer_resource typed_memory(typed_buffer.data(), typed_buffer.size());
  alignas(std::max_align_t) std::array<std::byte, 1024> compare_buffer;
  std::pmr::monotonic_buffer_resource scratch(compare_buffer.data(), compare_buffer.size());
  const std::pmr::vector<UChar32> typed = code_points(word, &typed_memory);
  std::optional<std::string_view> best;
  double best_similarity = kSuggestionThreshold;
  for (std::string_view candidate : candidates) {
    const double similarity = jaro_similarity(typed, code_points(candidate, &scratch), &scratch);
    scratch.release();
    if (similarity > best_similarity) {  // strictly greater: the first of equals stays
      best_similarity = similarity;
      best = candidate;
    }
  }
  return best;
}

}  // namespace cli
