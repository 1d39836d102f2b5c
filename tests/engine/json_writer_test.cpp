// The JSON writer: every string it writes is valid JSON that a reader parses
// back to the same text, and the bytes a string loses to U+FFFD come back
// through its _hex sibling.

#include "cli/base/json/json_writer.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/utf8.hpp"

namespace {

using namespace std::string_view_literals;

// Decodes lowercase hex, as written by hex_bytes.
std::string from_hex(const std::string& hex) {
  // Two digits make one byte, so "6280" gives 0x62 and 0x80. An odd last digit would be dropped,
  // and an empty string gives no bytes.
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// The views point into string literals, so they stay valid for as long as the table does.
struct TrickyString {
  std::string_view label;
  std::string_view bytes;
  std::string_view written;  // the JSON text of the string, quotes included
};

// The sv suffix takes the length from the literal, so "a\0b" keeps all three bytes instead of
// ending at the NUL. In the invalid rows each refused byte gets its own U+FFFD: the cut-short E2
// 82 gives two, the surrogate ED A0 80 three.
const TrickyString tricky_strings[] = {
    {"empty", ""sv, R"("")"},
    {"plain", "perch"sv, R"("perch")"},
    {"quote and backslash", R"(say "hi" \ ok)"sv, R"("say \"hi\" \\ ok")"},
    {"short escapes", "\b\f\n\r\t"sv, R"("\b\f\n\r\t")"},
    {"NUL", "a\0b"sv, R"("a\u0000b")"},
    {"other controls", "\x01\x1f"sv, R"("\u0001\u001f")"},
    {"DEL stays", "\x7f"sv, "\"\x7f\""},
    {"slash stays", "a/b"sv, R"("a/b")"},
    {"line and paragraph separators", "\u2028\u2029"sv, R"("\u2028\u2029")"},
    {"multi-byte characters", "é€😀"sv, "\"é€😀\""},
    {"lone continuation byte", "a\x80z"sv, "\"a\uFFFDz\""},
    {"never a UTF-8 byte", "\xff"sv, "\"\uFFFD\""},
    {"overlong slash", "\xC0\xAF"sv, "\"\uFFFD\uFFFD\""},
    {"surrogate", "\xED\xA0\x80"sv, "\"\uFFFD\uFFFD\uFFFD\""},
    {"past U+10FFFF", "\xF4\x90\x80\x80"sv, "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},
    {"cut short", "ok\xE2\x82"sv, "\"ok\uFFFD\uFFFD\""},
};

TEST(JsonWriter, WritesEachTrickyStringAsValidJsonThatReadsBack) {
  for (const TrickyString& tricky : tricky_strings) {
    SCOPED_TRACE(tricky.label);
    cli::JsonWriter writer;
    writer.begin_object().text_member("value", tricky.bytes).end_object();
    const std::string& text = writer.str();
    // The document must be valid UTF-8 even where the input is not. This stops the row before the
    // parse, which would throw on bad bytes.
    ASSERT_TRUE(cli::utf8::is_valid(text)) << text;
    std::string expected_string;
    // Compares the exact spelling, which the parse below cannot check: a reader takes an escaped
    // and a plain slash for the same text.
    cli::append_json_string(expected_string, tricky.bytes);
    EXPECT_EQ(expected_string, tricky.written);

    const nlohmann::json parsed = nlohmann::json::parse(text);  // throws, failing the test, on invalid JSON
    // The input's own validity picks the branch, so a new row needs no flag saying whether it
    // expects a hex sibling.
    const bool valid = cli::utf8::is_valid(tricky.bytes);
    if (valid) {
      EXPECT_EQ(parsed.at("value").get<std::string>(), tricky.bytes);
      EXPECT_FALSE(parsed.contains("value_hex")) << text;
    } else {
      ASSERT_TRUE(parsed.contains("value_hex")) << text;
      EXPECT_EQ(from_hex(parsed.at("value_hex").get<std::string>()), tricky.bytes);
    }
  }
}

TEST(JsonWriter, ListGetsAHexSiblingOfTheSameLengthOnlyWhenAnElementIsInvalid) {
  // The newline needs an escape but is valid UTF-8, so it must not bring out a hex sibling.
  const std::vector<std::string> valid = {"a", "\n", "é"};
  const std::vector<std::string> mixed = {"a", "\xff", "b\x80"};
  cli::JsonWriter writer;
  writer.begin_object().text_list_member("valid", valid).text_list_member("mixed", mixed).end_object();
  const nlohmann::json parsed = nlohmann::json::parse(writer.str());
  EXPECT_EQ(parsed.at("valid"), nlohmann::json(valid));
  EXPECT_FALSE(parsed.contains("valid_hex"));
  EXPECT_EQ(parsed.at("mixed"), nlohmann::json({"a", "\uFFFD", "b\uFFFD"}));
  // null keeps the place of an element that lost nothing, so indexes match across both lists. A
  // damaged element is given whole: "b\x80" becomes 6280, not just 80.
  EXPECT_EQ(parsed.at("mixed_hex"), nlohmann::json({nullptr, "ff", "6280"}));
}

TEST(JsonWriter, SeparatesMembersAndItemsAtEveryDepth) {
  cli::JsonWriter writer;
  // The chain puts a value after an empty object, after a nested array and after a closed list,
  // where a comma is easily lost or doubled. The number is the largest 64-bit unsigned value,
  // which a double would round.
  writer.begin_object()
      .key("n")
      .number(18446744073709551615U)
      .key("list")
      .begin_array()
      .boolean(true)
      .null()
      .begin_object()
      .end_object()
      .begin_array()
      .number(0)
      .end_array()
      .end_array()
      .key("s")
      .string("x")
      .end_object();
  EXPECT_EQ(writer.str(), R"({"n":18446744073709551615,"list":[true,null,{},[0]],"s":"x"})");
  const nlohmann::json parsed = nlohmann::json::parse(writer.str());
  EXPECT_EQ(parsed.at("n").get<std::uint64_t>(), 18446744073709551615U);
}

}  // namespace
