#pragma once
// The layout of the generated property tables (unicode_tables.cpp), shared by
// their generator, their reader (unicode.cpp) and nothing else.
//
// Every code point has one byte of properties: bits 0-4 its general category,
// bit 5 Grapheme_Extend, bit 6 East Asian width Wide or Fullwidth. The bytes
// are kept in a three-stage table, equal blocks stored once at each stage: the
// code point's high bits pick a middle block, its middle bits a leaf block in
// it, its low bits the byte in the leaf. Three stages take 21 KB where two
// took 51 KB; each tool that quotes what its user typed carries them.

#include <cstdint>

namespace cli::unicode::tables {

inline constexpr unsigned category_mask = 0x1FU;
inline constexpr unsigned grapheme_extend_bit = 0x20U;
inline constexpr unsigned wide_bit = 0x40U;
inline constexpr char32_t code_point_limit = 0x110000;

// Code points per leaf block and leaf blocks per middle block, as shifts.
inline constexpr unsigned leaf_shift = 4;
inline constexpr unsigned middle_shift = 5;
inline constexpr unsigned top_shift = leaf_shift + middle_shift;

extern const std::uint8_t middle_of[code_point_limit >> top_shift];  // middle block of each run of code points
extern const std::uint16_t leaf_of[];    // the distinct middle blocks: a leaf index per run of 1 << leaf_shift
extern const std::uint8_t leaf_bytes[];  // the distinct leaf blocks, one after another
extern const char unicode_version[];

}  // namespace cli::unicode::tables
