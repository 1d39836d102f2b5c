#include "cli/base/text/similar_name.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <vector>

#include "cli/base/text/utf8.hpp"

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

// Jaro similarity of two sequences (bytes or code points), with the match
// flags in `a_matched` and `b_matched` (zeroed, at least as long as each).
template <class T>
double jaro(std::span<const T> a, std::span<const T> b, char* a_matched, char* b_matched) {
  if (a.empty() || b.empty()) return 0.0;
  const std::size_t half = std::max(a.size(), b.size()) / 2;
  const std::size_t window = half > 0 ? half - 1 : 0;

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

// The most that Jaro similarity can be for sequences of these lengths: every
// character of the shorter one matched, none out of order. Computed in the
// order jaro() adds its terms, so that it equals jaro()'s result then.
double jaro_bound(std::size_t a, std::size_t b) {
  if (a == 0 || b == 0) return 0.0;
  const auto shorter = static_cast<double>(std::min(a, b));
  const auto longer = static_cast<double>(std::max(a, b));
  return (1.0 + shorter / longer + 1.0) / 3.0;
}

// Which ASCII characters a word holds.
using AsciiSet = std::array<bool, 128>;

// For a short ASCII candidate, the most its Jaro similarity to the word can
// be: no match pairs more characters than the candidate has that occur in the
// word at all, nor more than the word has (which also bounds it by the
// lengths alone). Computed in the order jaro() adds its terms. Nothing for a
// candidate that is not ASCII.
std::optional<double> ascii_bound(const AsciiSet& in_word, std::size_t word_size, std::string_view candidate) {
  std::size_t shared = 0;
  for (const char c : candidate) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x80U) return std::nullopt;
    shared += in_word[code] ? 1U : 0U;
  }
  shared = std::min(shared, word_size);
  if (shared == 0) return 0.0;
  const auto m = static_cast<double>(shared);
  return (m / static_cast<double>(word_size) + m / static_cast<double>(candidate.size()) + 1.0) / 3.0;
}

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80U; });
}

std::span<const std::int32_t> view(const std::pmr::vector<std::int32_t>& points) {
  return {points.data(), points.size()};
}

constexpr double suggestion_threshold = 0.7;
// Names up to this long are compared byte by byte with flags on the stack.
constexpr std::size_t short_word_length = 64;

}  // namespace

std::optional<std::string_view> closest_match(std::string_view word, std::span<const std::string_view> candidates) {
  // Jaro similarity is at most (2 + shorter/longer) / 3, so above the
  // threshold the lengths in code points differ by less than a factor of
  // ten (forty in bytes, at up to four bytes a code point): a much longer
  // word cannot be close to any candidate, and is not worth decoding.
  // (A word of at most forty bytes passes whatever the candidates: against
  // empty ones only, nothing is close anyway.)
  if (word.size() > 40) {
    std::size_t longest = 0;
    for (std::string_view candidate : candidates) longest = std::max(longest, candidate.size());
    if (word.size() > 40 * longest) return std::nullopt;
  }

  std::optional<std::string_view> best;
  double best_similarity = suggestion_threshold;
  // Keeps `candidate` when it is closer than the best so far; strictly: the
  // first of equals stays.
  const auto consider = [&](std::string_view candidate, double similarity) {
    if (similarity > best_similarity) {
      best_similarity = similarity;
      best = candidate;
    }
  };

  // Scratch on the stack, small enough for a program started with a small
  // stack: the typed word's code points in one buffer (64 of them), each
  // comparison's in another that is emptied for the next candidate (a name
  // of 32 code points against such a word); longer ones spill to the heap.
  // Set up only once a candidate needs decoding: short ASCII names need none.
  alignas(std::max_align_t) std::array<std::byte, 256> typed_buffer;
  alignas(std::max_align_t) std::array<std::byte, 256> compare_buffer;
  std::optional<std::pmr::monotonic_buffer_resource> typed_memory;
  std::optional<std::pmr::monotonic_buffer_resource> scratch;
  std::optional<std::pmr::vector<std::int32_t>> typed;  // decoded once a candidate needs it

  const bool short_ascii_word = word.size() <= short_word_length && is_ascii(word);
  AsciiSet in_word{};
  if (short_ascii_word) {
    for (const char c : word) in_word[static_cast<unsigned char>(c)] = true;
  }
  for (std::string_view candidate : candidates) {
    // Short ASCII names, the usual case: bytes are characters, nothing to
    // decode, and the letters the two share can rule a candidate out.
    if (short_ascii_word && candidate.size() <= short_word_length) {
      if (const std::optional<double> bound = ascii_bound(in_word, word.size(), candidate)) {
        if (*bound <= best_similarity) continue;
        std::array<char, short_word_length> word_matched{};
        std::array<char, short_word_length> candidate_matched{};
        consider(candidate, jaro(std::span<const char>(word), std::span<const char>(candidate), word_matched.data(),
                                 candidate_matched.data()));
        continue;
      }
    }
    if (!typed) {
      typed_memory.emplace(typed_buffer.data(), typed_buffer.size());
      scratch.emplace(compare_buffer.data(), compare_buffer.size());
      typed = code_points(word, &*typed_memory);
    }
    {
      const std::pmr::vector<std::int32_t> points = code_points(candidate, &*scratch);
      if (jaro_bound(typed->size(), points.size()) > best_similarity) {
        std::pmr::vector<char> typed_matched(typed->size(), 0, &*scratch);
        std::pmr::vector<char> candidate_matched(points.size(), 0, &*scratch);
        consider(candidate, jaro(view(*typed), view(points), typed_matched.data(), candidate_matched.data()));
      }
    }  // everything drawn from `scratch` is gone before it is emptied
    scratch->release();
  }
  return best;
}

}  // namespace cli
