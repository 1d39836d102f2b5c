#pragma once
/// @file
/// The few Unicode character properties the engine and the text form need:
/// general category, Grapheme_Extend and East Asian width (wide or not).
/// Answered from tables generated from ICU (tools/unicode_tables.cpp), so the
/// runtime links no Unicode library.

#include <cstdint>
#include <string_view>

/// Unicode character properties, from the engine's own tables.
namespace cli::unicode {

/// General category, numbered as ICU numbers it (UCharCategory), so the tables
/// and the test against ICU need no mapping.
enum class Category : std::uint8_t {
  Unassigned,            ///< Cn
  UppercaseLetter,       ///< Lu
  LowercaseLetter,       ///< Ll
  TitlecaseLetter,       ///< Lt
  ModifierLetter,        ///< Lm
  OtherLetter,           ///< Lo
  NonSpacingMark,        ///< Mn
  EnclosingMark,         ///< Me
  SpacingMark,           ///< Mc
  DecimalNumber,         ///< Nd
  LetterNumber,          ///< Nl
  OtherNumber,           ///< No
  SpaceSeparator,        ///< Zs
  LineSeparator,         ///< Zl
  ParagraphSeparator,    ///< Zp
  Control,               ///< Cc
  Format,                ///< Cf
  PrivateUse,            ///< Co
  Surrogate,             ///< Cs
  DashPunctuation,       ///< Pd
  OpenPunctuation,       ///< Ps
  ClosePunctuation,      ///< Pe
  ConnectorPunctuation,  ///< Pc
  OtherPunctuation,      ///< Po
  MathSymbol,            ///< Sm
  CurrencySymbol,        ///< Sc
  ModifierSymbol,        ///< Sk
  OtherSymbol,           ///< So
  InitialPunctuation,    ///< Pi
  FinalPunctuation,      ///< Pf
};

/// The general category of `c`. For the three properties here, past U+10FFFF
/// every answer is that of an unassigned code point.
[[nodiscard]] Category category(char32_t c);
/// Whether `c` has Grapheme_Extend: it attaches to the character before it.
[[nodiscard]] bool is_grapheme_extend(char32_t c);
/// East Asian width Wide or Fullwidth: two terminal columns.
[[nodiscard]] bool is_wide(char32_t c);

/// The Unicode version the tables were generated from, e.g. "15.0".
[[nodiscard]] std::string_view version();

}  // namespace cli::unicode
