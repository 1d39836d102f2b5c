// The engine's UTF-8 decoder takes the same characters, and the same number
// of bytes for each ill-formed sequence, as ICU's U8_NEXT.

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "cli/base/text/utf8.hpp"

namespace {

// The first difference between the two decoders on `bytes`, or "" when they agree throughout.
std::string first_difference(std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int32_t>(bytes.size());
  std::int32_t icu_pos = 0;
  std::size_t pos = 0;
  while (icu_pos < length) {
    const std::int32_t start = icu_pos;
    UChar32 c = 0;
    U8_NEXT(s, icu_pos, length, c);
    const cli::utf8::Decoded ours = cli::utf8::decode(bytes, pos);
    const bool same = ours.valid == (c >= 0) && (!ours.valid || ours.code_point == static_cast<char32_t>(c)) &&
                      ours.size == icu_pos - start;
    if (!same) {
      return "at byte " + std::to_string(start) + ": ICU " + std::to_string(c) + " in " +
             std::to_string(icu_pos - start) + " bytes, ours " + (ours.valid ? std::to_string(ours.code_point) : "-1") +
             " in " + std::to_string(ours.size);
    }
    pos += ours.size;
  }
  return {};
}

std::string hex_bytes(std::string_view bytes) {
  std::string out;
  for (char b : bytes) out += std::to_string(static_cast<unsigned char>(b)) + " ";
  return out;
}

// Every sequence of up to three bytes, and every four-byte one whose last two
// bytes are drawn from the values around the continuation range's edges.
TEST(Utf8AgainstIcu, AllShortSequences) {
  std::size_t mismatches = 0;
  auto check = [&](std::string_view bytes) {
    if (const std::string diff = first_difference(bytes); !diff.empty() && ++mismatches <= 10)
      ADD_FAILURE() << hex_bytes(bytes) << diff;
  };
  std::string bytes(4, '\0');
  for (unsigned a = 0; a < 256; ++a) {
    bytes[0] = static_cast<char>(a);
    check(std::string_view(bytes).substr(0, 1));
    for (unsigned b = 0; b < 256; ++b) {
      bytes[1] = static_cast<char>(b);
      check(std::string_view(bytes).substr(0, 2));
      for (unsigned c = 0; c < 256; ++c) {
        bytes[2] = static_cast<char>(c);
        check(std::string_view(bytes).substr(0, 3));
      }
    }
  }
  constexpr unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xF4, 0xFF};
  for (unsigned a = 0xF0; a < 256; ++a) {
    bytes[0] = static_cast<char>(a);
    for (unsigned b = 0; b < 256; ++b) {
      bytes[1] = static_cast<char>(b);
      for (unsigned char c : edges) {
        bytes[2] = static_cast<char>(c);
        for (unsigned char d : edges) {
          bytes[3] = static_cast<char>(d);
          check(bytes);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0U);
}

// The fuzzers' corpora: whole inputs, with the NULs and byte runs they hold.
TEST(Utf8AgainstIcu, FuzzCorpusInputs) {
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VORN_FUZZ_CORPUS_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(first_difference(bytes), "") << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0U) << "no corpus under " << VORN_FUZZ_CORPUS_DIR;
}

}  // namespace
