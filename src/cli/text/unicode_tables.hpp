#pragma once
// The layout of the generated property tables (unicode_tables.cpp), shared by
// their generator, their reader (unicode.cpp) and nothing else.
//
// Every code point has one byte of properties: bits 0-4 its general category,
// bit 5 Grapheme_Extend, bit 6 East Asian width Wide or Fullwidth. The bytes
// are kept in a two-stage table: the code point's high bits pick a block,
// its low bits the byte inside it; equal blocks are stored once.

#include <cstdint>

namespace cli::unicode::tables {

inline constexpr unsigned kCategoryMask = 0x1FU;
inline constexpr unsigned kGraphemeExtendBit = 0x20U;
inline constexpr unsigned kWideBit = 0x40U;
inline constexpr char32_t kCodePointLimit = 0x110000;

// Code points per block, as a shift: block size 1 << kBlockShift.
inline constexpr unsigned kBlockShift = 7;

extern const std::uint16_t block_of[kCodePointLimit >> kBlockShift];  // block index of each run of code points
extern const std::uint8_t block_bytes[];                              // the distinct blocks, one after another
extern const char unicode_version[];

}  // namespace cli::unicode::tables
