#pragma once
// Distinct words for long vectors: "w0", "w1", ...

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

// Appends rather than writing prefix + std::to_string(n): g++ 12 warns
// (-Wrestrict, a false positive) on that operator+ in inlined code.
inline std::string numbered_word(std::string_view prefix, std::size_t n) {
  std::string word(prefix);
  word += std::to_string(n);
  return word;
}

}  // namespace bench
