// The UTF-16 conversions and the command-line splitting that Windows uses,
// tested on every platform: any UTF-16 comes back from its bytes, any bytes
// from their units, and command lines split as the C runtime splits them
// (tests/windows compares with the system's own CommandLineToArgvW).

#include "cli/base/platform/utf16.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli::utf16::bytes_of;
using cli::utf16::split_command_line;
using cli::utf16::units_of;
using cli::utf16::wtf8_of;

std::u16string of(std::initializer_list<char16_t> units) { return units; }

TEST(Utf16, AnyUnitsComeBackFromTheirBytes) {
  const std::vector<std::u16string> cases = {
      u"",
      u"plain",
      u"d\u00E9 \u2603 \u65E5\u672C \U0001F600",
      of({0xD800}),
      of({u'a', 0xDBFF, u'b'}),
      of({0xDC00}),
      of({0xDC7F, 0xDC80, 0xDCFF, 0xDFFF}),
      of({0xD800, 0xD800, 0xDC00}),  // a lone high, then a pair
      of({0xDC00, 0xD800}),          // low before high: two lone ones
      of({0xDCC3, 0xDCA9}),          // would read as "é" if its bytes were put back
      of({0xDCFF, u'x', 0xD83D}),
  };
  for (const std::u16string& units : cases) {
    SCOPED_TRACE(wtf8_of(units));
    EXPECT_EQ(units_of(wtf8_of(units)), units);
    EXPECT_EQ(units_of(bytes_of(units)), units);
  }
}

TEST(Utf16, AnyBytesComeBackFromTheirUnits) {
  const std::vector<std::string> cases = {"",
                                          "plain",
                                          "d\u00E9 \u2603 \u65E5\u672C \U0001F600",
                                          "\xFF",
                                          "a\x80z",
                                          "\xC0\xAF",
                                          "\xED\xA0\x80",
                                          "\xF4\x90\x80\x80",
                                          "ok\xE2\x82",
                                          "/tmp/\xFF\xFEname",
                                          "\xE0\x80\x80",
                                          "\xC3"};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(bytes_of(units_of(bytes)), bytes);
  }
}

// The first and last character of each length, and the first value past the
// last character, whose bytes stand for themselves.
TEST(Utf16, TheEndsOfEachLength) {
  struct Case {
    std::string bytes;
    std::u16string units;
  };
  const std::vector<Case> cases = {
      {"\x7F", of({0x7F})},
      {"\xC2\x80", of({0x80})},
      {"\xDF\xBF", of({0x7FF})},
      {"\xE0\xA0\x80", of({0x800})},
      {"\xED\x9F\xBF", of({0xD7FF})},
      {"\xEE\x80\x80", of({0xE000})},
      {"\xEF\xBF\xBF", of({0xFFFF})},
      {"\xF0\x90\x80\x80", of({0xD800, 0xDC00})},
      {"\xF4\x8F\xBF\xBF", of({0xDBFF, 0xDFFF})},
      {"\xF4\x90\x80\x80", of({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(units_of(c.bytes), c.units);
    EXPECT_EQ(bytes_of(c.units), c.bytes);
  }
}

TEST(Utf16, TheFormsOfLoneSurrogatesAndStrayBytes) {
  EXPECT_EQ(wtf8_of(of({u'a', 0xD800, u'b'})),
            "a\xED\xA0\x80"
            "b");
  EXPECT_EQ(wtf8_of(of({0xD83D, 0xDE00})), "\xF0\x9F\x98\x80");
  EXPECT_EQ(units_of("a\xED\xA0\x80"
                     "b"),
            of({u'a', 0xD800, u'b'}));
  EXPECT_EQ(units_of("\xFF\xC3"), of({0xDCFF, 0xDCC3}));
  EXPECT_EQ(bytes_of(of({0xDCFF})), "\xFF");
  EXPECT_EQ(bytes_of(of({0xDCC3, 0xDCA9})), "\xED\xB3\x83\xED\xB2\xA9");
}

TEST(Utf16, CommandLinesSplitAsTheRuntimeSplitsThem) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> words;
  };
  const std::vector<Case> cases = {
      {u"", {u""}},
      {u"vorn", {u"vorn"}},
      {u"vorn  send\t bob ", {u"vorn", u"send", u"bob"}},
      {u"\"C:\\Program Files\\vorn.exe\" a", {u"C:\\Program Files\\vorn.exe", u"a"}},
      {u"C:\\a\\\"b c", {u"C:\\a\\\"b", u"c"}},  // backslashes and quotes mean nothing in the program's name
      {u"p \"abc\" d e", {u"p", u"abc", u"d", u"e"}},
      {u"p a\\\\\\b d\"e f\"g h", {u"p", u"a\\\\\\b", u"de fg", u"h"}},
      {u"p a\\\\\\\"b c d", {u"p", u"a\\\"b", u"c", u"d"}},
      {u"p a\\\\\\\\\"b c\" d e", {u"p", u"a\\\\b c", u"d", u"e"}},
      {u"p a\"b\"\" c d", {u"p", u"ab\"", u"c", u"d"}},
      {u"p \"\" \"a b\"", {u"p", u"", u"a b"}},
      {u"p \"\"\"\"\"\"", {u"p", u"\"\""}},
      {u"p \"unclosed \\\\", {u"p", u"unclosed \\\\"}},
      {u"p h\u00E9llo \U0001F600", {u"p", u"h\u00E9llo", u"\U0001F600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wtf8_of(c.line));
    EXPECT_EQ(split_command_line(c.line), c.words);
  }
}

}  // namespace
