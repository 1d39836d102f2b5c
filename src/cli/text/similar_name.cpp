#include "cli/text/similar_name.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "cli/text/utf8.hpp"

namespace cli {

namespace {

// Code points of `text`; an ill-formed sequence becomes a value no code point
// has, distinct per lead byte, so it matches only the same bad byte.
std::pmr::vector<std::int32_t> code_points(std::string_view text, std::pmr::memory_resource* memory) {
  std::pmr::vector<std::int32_t> points(memory);
  points.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const utf8::Decoded c = utf8::decode(text, i);
    points.push_back(c.valid ? static_cast<std::int32_t>(c.code_point) : -1 - static_cast<unsigned char>(text[i]));
    i += c.size;
  }
  return points;
}

double jaro_similarity(const std::pmr::vector<std::int32_t>& a, const std::pmr::vector<std::int32_t>& b,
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

std::optional<std::string_view> closest_match(std::string_view word, std::span<const std::string_view> candidates) {
  // Jaro similarity is at most (2 + shorter/longer) / 3, so above the
  // threshold the lengths in code points differ by less than a factor of
  // ten (forty in bytes, at up to four bytes a code point): a much longer
  // word cannot be close to any candidate, and is not worth decoding.
  std::size_t longest = 0;
  for (std::string_view candidate : candidates) longest = std::max(longest, candidate.size());
  if (word.size() > 40 * longest) return std::nullopt;
  // Scratch on the stack, small enough for a program started with a small
  // stack: the typed word's code points in one buffer (64 of them), each
  // comparison's in another that is emptied for the next candidate (a name
  // of 32 code points against such a word); longer ones spill to the heap.
  alignas(std::max_align_t) std::array<std::byte, 256> typed_buffer;
  std::pmr::monotonic_buffer_resource typed_memory(typed_buffer.data(), typed_buffer.size());
  alignas(std::max_align_t) std::array<std::byte, 256> compare_buffer;
  std::pmr::monotonic_buffer_resource scratch(compare_buffer.data(), compare_buffer.size());
  const std::pmr::vector<std::int32_t> typed = code_points(word, &typed_memory);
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
