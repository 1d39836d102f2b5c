#pragma once
// The fuzz input as an argument vector: the bytes split at every NUL byte (a
// real argv cannot hold one either); the first word is the program name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn_fuzz {

inline std::vector<std::string> split_words(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  return words;
}

}  // namespace vorn_fuzz
