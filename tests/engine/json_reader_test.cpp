// The JSON reader: documents of RFC 8259 read into the same values that
// nlohmann-json reads, and every malformed document rejected with a reason.

#include "cli/base/json/json_reader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/base/json/json_writer.hpp"

namespace {

using namespace std::string_view_literals;

// The reader's value as nlohmann-json holds it, numbers as their literal.
nlohmann::json as_nlohmann(const cli::JsonValue& value) {
  switch (value.type) {
    case cli::JsonValue::Type::Null: return nullptr;
    case cli::JsonValue::Type::Boolean: return value.boolean;
    case cli::JsonValue::Type::Number: return nlohmann::json::parse(value.text);
    case cli::JsonValue::Type::String: return value.text;
    case cli::JsonValue::Type::Array: {
      nlohmann::json array = nlohmann::json::array();
      for (const cli::JsonValue& item : value.items) array.push_back(as_nlohmann(item));
      return array;
    }
    case cli::JsonValue::Type::Object: {
      nlohmann::json object = nlohmann::json::object();
      for (const auto& [name, member] : value.members) object[name] = as_nlohmann(member);
      return object;
    }
  }
  return nullptr;
}

TEST(JsonReader, ReadsWellFormedDocumentsAsNlohmannDoes) {
  const std::string_view documents[] = {
      R"({"tool":"send","arguments":{"target":"bob","deferred":true}})",
      R"( [1, -0, 2.5e+3, 1E-2, 18446744073709551615] )",
      R"("\u00e9\ud83d\ude00\/\b\f\n\r\t\"\\")",
      "\"é😀\"",
      "null",
      "\t\r\n{ }\n",
      R"([[],{},[{}],{"a":[null,false]}])",
  };
  for (std::string_view document : documents) {
    SCOPED_TRACE(document);
    const auto read = cli::read_json(document);
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(as_nlohmann(*read), nlohmann::json::parse(document));
  }
}

TEST(JsonReader, ReadsBackWhatTheWriterWrites) {
  const std::string text = "a\"\\\n\x01\u2028é";
  std::string written;
  cli::append_json_string(written, text);
  const auto read = cli::read_json(written);
  ASSERT_TRUE(read.has_value()) << read.error();
  EXPECT_EQ(read->text, text);
}

TEST(JsonReader, RejectsMalformedDocumentsWithAReason) {
  struct Malformed {
    std::string_view document;
    std::string_view reason;  // a part of the error
  };
  const Malformed cases[] = {
      {"", "a value was expected"},
      {"{", "member name"},
      {R"({"a":1,})", "member name"},
      {"[1,]", "not a JSON value"},
      {"[1 2]", "',' or ']'"},
      {R"({"a" 1})", "':'"},
      {R"({"a":1,"a":2})", "appears twice"},
      {"01", "text after the end"},
      {"1.", "after '.'"},
      {"1e", "exponent"},
      {"+1", "not a JSON value"},
      {"tru", "not a JSON value"},
      {"nul", "not a JSON value"},
      {R"("abc)", "not closed"},
      {"\"a\nb\"", "control character"},
      {"\"\xff\"", "not valid UTF-8"},
      {"\"\xed\xa0\x80\"", "not valid UTF-8"},
      {R"("\x")", "unknown escape"},
      {R"("\u12")", "four hex digits"},
      {R"("\ud800")", "high surrogate"},
      {R"("\ud800\u0041")", "high surrogate"},
      {R"("\udc00")", "low surrogate"},
      {"[1] [2]", "text after the end"},
      {"// comment\n1", "not a JSON value"},
  };
  for (const Malformed& malformed : cases) {
    SCOPED_TRACE(malformed.document);
    const auto read = cli::read_json(malformed.document);
    ASSERT_FALSE(read.has_value());
    EXPECT_NE(read.error().find(malformed.reason), std::string::npos) << read.error();
    EXPECT_TRUE(read.error().starts_with("at byte ")) << read.error();
  }
}

TEST(JsonReader, BoundsTheNestingDepth) {
  const std::string deep_enough = std::string(cli::default_json_depth, '[') + std::string(cli::default_json_depth, ']');
  EXPECT_TRUE(cli::read_json(deep_enough).has_value());
  const std::string too_deep = "{\"a\":" + deep_enough + "}";
  const auto read = cli::read_json(too_deep);
  ASSERT_FALSE(read.has_value());
  EXPECT_NE(read.error().find("nested deeper than"), std::string::npos) << read.error();
  // Far deeper than any stack would take, still a clean error.
  EXPECT_FALSE(cli::read_json(std::string(1'000'000, '[')).has_value());
}

TEST(JsonReader, FindsMembersByName) {
  const auto read = cli::read_json(R"({"a":1,"b":"x"})");
  ASSERT_TRUE(read.has_value());
  ASSERT_NE(read->find("b"), nullptr);
  EXPECT_EQ(read->find("b")->text, "x");
  EXPECT_EQ(read->find("c"), nullptr);
  EXPECT_EQ(cli::to_string(read->type), "object");
}

// A long object: every member is read, and a name repeated far from its first
// use is found at the byte where it comes again.
TEST(JsonReader, ReadsALongObjectAndFindsANameRepeatedFarApart) {
  std::string text = "{";
  for (int i = 0; i < 20000; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const std::string whole = text.substr(0, text.size() - 1) + "}";
  const auto read = cli::read_json(whole);
  ASSERT_TRUE(read.has_value()) << read.error();
  EXPECT_EQ(read->members.size(), 20000U);
  ASSERT_NE(read->find("m19999"), nullptr);
  EXPECT_EQ(read->find("m19999")->text, "19999");

  const std::string repeated = text + "\"m7\":0}";
  const auto refused = cli::read_json(repeated);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().rfind("at byte " + std::to_string(text.size()) + ":", 0), 0U) << refused.error();
  EXPECT_NE(refused.error().find("appears twice"), std::string::npos) << refused.error();
}

}  // namespace

// Asked to keep them, a lone surrogate escape is kept in its three-byte form
// (so the string is not UTF-8 and its reader can refuse it by name), while a
// pair still reads as its character and whatever follows a lone one is read on its own.
TEST(JsonReader, KeepsLoneSurrogatesWhenAsked) {
  struct Case {
    std::string_view document;
    std::string_view kept;
  };
  const Case cases[] = {
      {R"("\ud800")", "\xed\xa0\x80"},
      {R"("a\udc00b")",
       "a\xed\xb0\x80"
       "b"},
      {R"("\ud800\u0041")",
       "\xed\xa0\x80"
       "A"},
      {R"("\udbff\udfff")", "\xf4\x8f\xbf\xbf"},
      {R"("\ud800\ud800\udc00")", "\xed\xa0\x80\xf0\x90\x80\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const auto kept = cli::read_json(c.document, cli::default_json_depth, cli::LoneSurrogates::Keep);
    ASSERT_TRUE(kept.has_value()) << kept.error();
    EXPECT_EQ(kept->text, c.kept);
    const bool whole = c.document == R"("\udbff\udfff")";
    EXPECT_EQ(cli::read_json(c.document).has_value(), whole);
  }
  const auto bad_escape = cli::read_json(R"("\ud800\uzzzz")", cli::default_json_depth, cli::LoneSurrogates::Keep);
  ASSERT_FALSE(bad_escape.has_value());
  EXPECT_NE(bad_escape.error().find("four hex digits"), std::string::npos) << bad_escape.error();
}
