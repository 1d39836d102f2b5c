#include "cli/base/text/utf8.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "cli/base/text/escape.hpp"

namespace {

using namespace std::string_view_literals;

// What the decoder takes from the start of each sequence: a character, or an
// ill-formed run of as many bytes as could still have begun a valid one.
TEST(Utf8Decode, TakesOneCharacterOrTheIllFormedPrefix) {
  struct Case {
    std::string_view bytes;
    bool valid;
    char32_t code_point;  // when valid
    unsigned size;
  };
  const Case cases[] = {
      {"A"sv, true, 0x41, 1},
      {"\0"sv, true, 0, 1},
      {"\x7F"sv, true, 0x7F, 1},
      {"\xC2\x80"sv, true, 0x80, 2},  // first two-byte character
      {"\xDF\xBF"sv, true, 0x7FF, 2},
      {"\xE0\xA0\x80"sv, true, 0x800, 3},  // first three-byte character
      {"\xED\x9F\xBF"sv, true, 0xD7FF, 3},
      {"\xEE\x80\x80"sv, true, 0xE000, 3},
      {"\xEF\xBF\xBF"sv, true, 0xFFFF, 3},
      {"\xF0\x90\x80\x80"sv, true, 0x10000, 4},  // first four-byte character
      {"\xF4\x8F\xBF\xBF"sv, true, 0x10FFFF, 4},
      {"\xE2\x86\x92x"sv, true, 0x2192, 3},  // the rest is not taken
      {"\x80"sv, false, 0, 1},               // lone continuation bytes
      {"\xBF\x80"sv, false, 0, 1},
      {"\xC0\x80"sv, false, 0, 1},  // C0 and C1 only ever start overlong forms
      {"\xC1\xBF"sv, false, 0, 1},
      {"\xE0\x80\x80"sv, false, 0, 1},  // overlong three-byte form: E0 needs A0..BF next
      {"\xE0\x9F\xBF"sv, false, 0, 1},
      {"\xF0\x8F\xBF\xBF"sv, false, 0, 1},  // overlong four-byte form: F0 needs 90..BF next
      {"\xED\xA0\x80"sv, false, 0, 1},      // surrogates U+D800..U+DFFF: ED needs 80..9F next
      {"\xED\xBF\xBF"sv, false, 0, 1},
      {"\xF4\x90\x80\x80"sv, false, 0, 1},  // past U+10FFFF: F4 needs 80..8F next
      {"\xF5\x80\x80\x80"sv, false, 0, 1},  // F5..FF never start a character
      {"\xFF"sv, false, 0, 1},
      {"\xC3"sv, false, 0, 1},  // cut short at the end
      {"\xE2\x86"sv, false, 0, 2},
      {"\xF0\x9F\x98"sv, false, 0, 3},
      {"\xE2\x86x"sv, false, 0, 2},  // cut short by a byte that cannot continue it
      {"\xF0\x9F\xC0\x80"sv, false, 0, 2},
      {"\xF0\x9F\x98\xF0"sv, false, 0, 3},
      {"\xC3\xC3\xA9"sv, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(cli::quoted(c.bytes));
    const cli::utf8::Decoded decoded = cli::utf8::decode(c.bytes, 0);
    EXPECT_EQ(decoded.valid, c.valid);
    EXPECT_EQ(decoded.size, c.size);
    if (c.valid) {
      EXPECT_EQ(decoded.code_point, c.code_point);
    }
    EXPECT_EQ(cli::utf8::is_valid(c.bytes.substr(0, c.size)), c.valid);
  }
}

TEST(Utf8Decode, StartsWhereItIsTold) {
  constexpr std::string_view text = "a\xC3\xA9\xFF";
  EXPECT_EQ(cli::utf8::decode(text, 1).code_point, U'\u00E9');
  EXPECT_EQ(cli::utf8::decode(text, 1).size, 2);
  EXPECT_FALSE(cli::utf8::decode(text, 3).valid);
  // A character cut short by the end of the view, though the bytes go on beyond it.
  EXPECT_FALSE(cli::utf8::decode(text.substr(0, 2), 1).valid);
}

}  // namespace
