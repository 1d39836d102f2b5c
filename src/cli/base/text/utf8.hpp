#pragma once
/// @file
/// Strict UTF-8 decoding, one character at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Strict UTF-8 decoding.
namespace cli::utf8 {

/// One decoded character, or an ill-formed sequence: an overlong form, a
/// surrogate, a value past U+10FFFF, a lone continuation byte or a sequence
/// cut short. An ill-formed sequence spans its lead byte and the continuation
/// bytes that could still have begun a valid character (the "maximal subpart"),
/// so that decoding resumes at the first byte that cannot belong to it.
struct Decoded {
  char32_t code_point;  ///< meaningful only when valid
  std::uint8_t size;    ///< bytes taken, 1 to 4; never 0
  bool valid;           ///< false for an ill-formed sequence
};

namespace detail {
constexpr bool is_continuation(std::uint8_t byte) { return (byte & 0xC0U) == 0x80U; }
}  // namespace detail

/// The character that starts at text[pos] (pos < text.size()).
[[nodiscard]] constexpr Decoded decode(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[pos + k]); };
  const std::size_t left = text.size() - pos;
  const std::uint8_t lead = byte(0);
  if (lead < 0x80U) return {lead, 1, true};

  std::size_t size = 0;
  char32_t value = 0;
  // The range of the second byte excludes overlong forms, surrogates and values past U+10FFFF.
  std::uint8_t second_low = 0x80U;
  std::uint8_t second_high = 0xBFU;
  if (lead >= 0xC2U && lead <= 0xDFU) {
    size = 2;
    value = lead & 0x1FU;
  } else if (lead >= 0xE0U && lead <= 0xEFU) {
    size = 3;
    value = lead & 0x0FU;
    if (lead == 0xE0U) second_low = 0xA0U;
    if (lead == 0xEDU) second_high = 0x9FU;
  } else if (lead >= 0xF0U && lead <= 0xF4U) {
    size = 4;
    value = lead & 0x07U;
    if (lead == 0xF0U) second_low = 0x90U;
    if (lead == 0xF4U) second_high = 0x8FU;
  } else {
    return {0, 1, false};  // a continuation byte, C0, C1 or F5..FF
  }

  for (std::size_t k = 1; k < size; ++k) {
    if (k >= left) return {0, static_cast<std::uint8_t>(k), false};
    const std::uint8_t next = byte(k);
    const bool fits = k == 1 ? next >= second_low && next <= second_high : detail::is_continuation(next);
    if (!fits) return {0, static_cast<std::uint8_t>(k), false};
    value = (value << 6U) | (next & 0x3FU);
  }
  return {value, static_cast<std::uint8_t>(size), true};
}

/// Whether every byte of `text` belongs to a well-formed character.
[[nodiscard]] constexpr bool is_valid(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Decoded c = decode(text, pos);
    if (!c.valid) return false;
    pos += c.size;
  }
  return true;
}

}  // namespace cli::utf8

namespace cli {

/// Whether `bytes` is valid UTF-8 as a whole.
[[nodiscard]] constexpr bool is_valid_utf8(std::string_view bytes) { return utf8::is_valid(bytes); }

}  // namespace cli
