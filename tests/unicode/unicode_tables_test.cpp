// The engine's property tables answer as ICU does for every code point. When
// this fails after an ICU upgrade, the tables are due for regeneration
// (target vorn_regenerate_unicode_tables).

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <string>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/unicode.hpp"

namespace {

std::string hex(char32_t c) { return "U+" + std::to_string(static_cast<std::uint32_t>(c)); }

TEST(UnicodeTables, AgreeWithIcuOnEveryCodePoint) {
  std::size_t mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const auto icu = static_cast<UChar32>(c);
    const int category = static_cast<int>(cli::unicode::category(c));
    const bool extend = cli::unicode::is_grapheme_extend(c);
    const auto width = u_getIntPropertyValue(icu, UCHAR_EAST_ASIAN_WIDTH);
    const bool wide = width == U_EA_WIDE || width == U_EA_FULLWIDTH;
    const bool same = category == u_charType(icu) && extend == (u_hasBinaryProperty(icu, UCHAR_GRAPHEME_EXTEND) != 0) &&
                      wide == cli::unicode::is_wide(c);
    if (!same && ++mismatches <= 10) {
      ADD_FAILURE() << hex(c) << ": category " << category << " vs ICU " << static_cast<int>(u_charType(icu))
                    << ", Grapheme_Extend " << extend << ", wide " << cli::unicode::is_wide(c) << " vs ICU " << wide;
    }
  }
  EXPECT_EQ(mismatches, 0U) << "code points whose properties differ from ICU's";
}

TEST(UnicodeTables, CodePointsPastTheLastAreUnassigned) {
  for (char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_EQ(cli::unicode::category(c), cli::unicode::Category::Unassigned) << hex(c);
    EXPECT_FALSE(cli::unicode::is_grapheme_extend(c)) << hex(c);
    EXPECT_FALSE(cli::unicode::is_wide(c)) << hex(c);
  }
}

TEST(UnicodeTables, GeneratedFromTheUnicodeVersionOfThisIcu) {
  UVersionInfo version{};
  u_getUnicodeVersion(version);
  const std::string major_minor = std::to_string(version[0]) + "." + std::to_string(version[1]);
  EXPECT_EQ(cli::unicode::version(), major_minor);
}

// The escaping rule, stated in ICU's terms, for every code point.
TEST(PrintsAsItself, MatchesTheRuleInIcuTerms) {
  std::size_t mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const auto icu = static_cast<UChar32>(c);
    bool expected = true;
    switch (u_charType(icu)) {
      case U_CONTROL_CHAR:
      case U_FORMAT_CHAR:
      case U_LINE_SEPARATOR:
      case U_PARAGRAPH_SEPARATOR:
      case U_SPACE_SEPARATOR:
      case U_SURROGATE:
      case U_PRIVATE_USE_CHAR:
      case U_GENERAL_OTHER_TYPES: expected = false; break;
      default: break;
    }
    if (u_hasBinaryProperty(icu, UCHAR_GRAPHEME_EXTEND)) expected = false;
    if (c == ' ') expected = true;
    if (cli::prints_as_itself(c) != expected && ++mismatches <= 10) ADD_FAILURE() << hex(c);
  }
  EXPECT_EQ(mismatches, 0U);
}

}  // namespace
