/*
 * Checks how one command-line word turns into a typed value, and how a refusal is worded. Most
 * tests hand a word and an argument definition to a helper that calls cli::parse_value directly,
 * then compares either the variant alternative and its content or the error's kind and message.
 * The Defaults tests go through cli::parse instead, where a default stands in for a word that was
 * not given. The constant arguments are shared by the tests and never modified, so test order does
 * not matter.
 */
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/values/parse_value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/parse/read/parse.hpp"

namespace {

using cli::Arg;
using cli::ErrorKind;
using cli::ValueKind;

// Without with_kind an argument yields text, which the tests read back as std::string.
constexpr Arg text_option = Arg::option("message", "TEXT");
constexpr Arg text_positional = Arg::positional("id", "ID").with_required();
constexpr Arg path_option = Arg::option("file", "FILE").with_kind(ValueKind::Path);
constexpr Arg u64_option = Arg::option("timeout", "MS").with_kind(ValueKind::U64);
constexpr Arg u32_option = Arg::option("limit", "N").with_kind(ValueKind::U32);

// T is deduced from `expected`, so the caller's type is part of the check: a std::uint32_t demands
// that alternative, and the same number stored as std::uint64_t fails.
template <class T>
void expect_value(const Arg& arg, std::string_view word, const T& expected) {
  SCOPED_TRACE(cli::quoted(word));
  cli::Result<cli::Value, cli::Error> value = cli::parse_value(arg, word);
  // A fatal assertion here leaves only this helper, so the caller's loop goes on to its next word.
  // The streamed text is evaluated only on failure, when error() does exist.
  ASSERT_TRUE(value.has_value()) << value.error().debug_text();
  ASSERT_TRUE(std::holds_alternative<T>(*value));
  EXPECT_EQ(std::get<T>(*value), expected);
}

// The failure's kind, and a message that quotes the word, names the argument
// and gives the reason.
void expect_rejected(const Arg& arg, std::string_view word, ErrorKind kind, std::string_view reason) {
  SCOPED_TRACE(cli::quoted(word));
  cli::Result<cli::Value, cli::Error> value = cli::parse_value(arg, word);
  ASSERT_FALSE(value.has_value());
  const cli::Error& error = value.error();
  // Compared as text so that a mismatch prints the names of both kinds.
  EXPECT_EQ(cli::to_string(error.kind()), cli::to_string(kind));
  // The message must hold the quoted form, not the raw word: a raw 0xFF byte would break the UTF-8
  // check at the end of this helper.
  EXPECT_NE(error.message().find(cli::quoted(word)), std::string::npos) << error.message();
  EXPECT_NE(error.message().find(cli::display_name(arg)), std::string::npos) << error.message();
  if (!reason.empty()) {
    EXPECT_NE(error.message().find(reason), std::string::npos) << error.message();
  }
  EXPECT_TRUE(cli::is_valid_utf8(error.message())) << "the message must be printable: " << error.message();
}

TEST(ParseValue, TextKeepsValidUtf8) {
  // The view over "a\0b" gets its length of 3 explicitly, since building it from the pointer alone
  // would stop at the zero byte and leave "a". The bytes F4 8F BF BF encode U+10FFFF, the last
  // code point; the next value up is among the rejected words below.
  for (std::string_view word :
       {std::string_view(""), std::string_view("plain words"), std::string_view("gr\u00fc\u00df"),
        std::string_view("\u2192\u6700\U0001F600"), std::string_view("\xf4\x8f\xbf\xbf"), std::string_view("a\0b", 3),
        std::string_view("-x")}) {
    expect_value(text_option, word, std::string(word));
  }
}

TEST(ParseValue, TextRejectsEverythingThatIsNotUtf8) {
  // Each entry breaks a different rule, so a decoder that checks only lead and continuation bytes
  // is not enough: C0 AF carries the bits of 0x2F in two bytes, ED A0 80 decodes to U+D800, and F4
  // 90 80 80 to U+110000.
  const std::vector<std::string_view> broken = {
      "\xff",              // never a UTF-8 byte
      "\x80",              // continuation without a lead
      "abc\xc3",           // truncated two-byte sequence
      "\xc3(",             // lead followed by no continuation
      "\xc0\xaf",          // overlong '/'
      "\xe0\x80\xaf",      // overlong, three bytes
      "\xed\xa0\x80",      // UTF-16 surrogate
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\xf8\x88\x80\x80\x80",
  };
  for (std::string_view word : broken) {
    expect_rejected(text_option, word, ErrorKind::InvalidUtf8, "UTF-8");
    expect_rejected(text_positional, word, ErrorKind::InvalidUtf8, "UTF-8");
  }
}

TEST(ParseValue, PathKeepsItsBytes) {
  // FF FE is refused as text but must pass as a path, because file names need not be UTF-8.
  for (std::string_view word : {"a", "/abs/dir/", "./x/../y", "with space", "-", "\xff\xfe", "gr\u00fc\u00df"}) {
    expect_value(path_option, word, cli::path_from_text(word));
    cli::Result<cli::Value, cli::Error> value = cli::parse_value(path_option, word);
    ASSERT_TRUE(value.has_value());
    // Compares with the word itself rather than another converted path, so "./x/../y" coming back
    // normalized as "y" would fail.
    EXPECT_EQ(cli::path_text(std::get<std::filesystem::path>(*value)), word);
  }
  expect_rejected(path_option, "", ErrorKind::InvalidValue, "empty");
}

TEST(ParseValue, UnsignedAcceptsDigitsWithOptionalPlus) {
  // Digits are decimal even after a leading zero, and the value rather than the length sets the
  // limit: the maximum, 2^64 - 1, still fits with a plus and a zero in front.
  const std::vector<std::pair<std::string_view, std::uint64_t>> accepted = {
      {"0", 0},
      {"+0", 0},
      {"7", 7},
      {"007", 7},
      {"+5", 5},
      {"+0012", 12},
      {"4294967296", 4294967296ULL},
      {"18446744073709551615", 18446744073709551615ULL},
      {"+018446744073709551615", 18446744073709551615ULL},
      {"0000000000000000000000000000000000000001", 1},
  };
  for (auto [word, number] : accepted) expect_value(u64_option, word, number);

  // The second type is std::uint32_t because expect_value deduces the expected alternative from
  // it. "0042" must give 42, where an octal reading would give 34.
  const std::vector<std::pair<std::string_view, std::uint32_t>> accepted32 = {
      {"0", 0}, {"+1", 1}, {"0042", 42}, {"4294967295", 4294967295U}, {"+00004294967295", 4294967295U}};
  for (auto [word, number] : accepted32) expect_value(u32_option, word, number);
}

TEST(ParseValue, UnsignedRejectsEveryOtherForm) {
  // Digits outside ASCII count as malformed: U+0661 is an Arabic-Indic one and EF BC 95 a
  // fullwidth five. So does "-0", although its value would fit, and a stray 0xFF is InvalidValue
  // here, not InvalidUtf8 as for text.
  const std::vector<std::string_view> malformed = {
      "",    "+",   "++1", "+-1", "-1",    "-0",     "1.5",          "1,5",  "0x10", "1e3", " 5", "5 ",
      "\t5", "5\n", "abc", "5x",  "1_000", "\u0661", "\xef\xbc\x95", "\xff", "1+",   "+ 1", "0b1"};
  for (std::string_view word : malformed) {
    expect_rejected(u64_option, word, ErrorKind::InvalidValue, "");
    expect_rejected(u32_option, word, ErrorKind::InvalidValue, "");
    // A malformed number is not reported as a large one.
    cli::Result<cli::Value, cli::Error> value = cli::parse_value(u64_option, word);
    ASSERT_FALSE(value.has_value());
    EXPECT_EQ(value.error().message().find("too large"), std::string::npos) << value.error().message();
  }
}

TEST(ParseValue, UnsignedOutOfRangeIsTooLarge) {
  for (std::string_view word :
       {"18446744073709551616", "+18446744073709551616", "99999999999999999999999999999", "000018446744073709551616"}) {
    expect_rejected(u64_option, word, ErrorKind::InvalidValue, "too large");
  }
  // These all fit in 64 bits, so they catch a parser that reads a wide number and then truncates
  // it: 4294967296 would become 0.
  for (std::string_view word : {"4294967296", "+4294967296", "18446744073709551615", "00004294967296"}) {
    expect_rejected(u32_option, word, ErrorKind::InvalidValue, "too large");
  }
}

TEST(DisplayName, NamesTheArgumentAsUsageShowsIt) {
  // Angle brackets mark a required positional and square ones an optional one; dots are added when
  // it takes trailing words.
  EXPECT_EQ(cli::display_name(text_positional), "<ID>");
  EXPECT_EQ(cli::display_name(Arg::positional("mode", "MODE")), "[MODE]");
  EXPECT_EQ(cli::display_name(Arg::positional("words", "WORDS").with_trailing()), "[WORDS]...");
  EXPECT_EQ(cli::display_name(Arg::positional("words", "WORDS").with_trailing().with_required()), "<WORDS>...");
  EXPECT_EQ(cli::display_name(u64_option), "--timeout <MS>");
  EXPECT_EQ(cli::display_name(Arg::flag("once").with_short('o')), "--once");
  // The long name comes from the id unless changed, and wins over a short one, as "--once" shows.
  // With it emptied, the display falls back to "-l".
  Arg short_only = Arg::option("level", "L").with_long("").with_short('l');
  EXPECT_EQ(cli::display_name(short_only), "-l <L>");
}

// Defaults go through the same parsers as typed words.
TEST(Defaults, AreParsedByTheirKind) {
  cli::Command root("tool");
  root.add_arg(Arg::option("wait", "MS").with_kind(ValueKind::U64).with_default("+007"));
  root.add_arg(Arg::option("count", "N").with_kind(ValueKind::U32).with_default("0042"));
  root.add_arg(Arg::option("out", "DIR").with_kind(ValueKind::Path).with_default("out dir/"));
  root.add_arg(Arg::option("name", "NAME").with_default("gr\u00fc\u00df"));
  root.add_arg(Arg::positional("slot", "SLOT").with_kind(ValueKind::U32).with_default("+1"));

  // Only the program name is given, so every value read below must come from a default.
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, std::vector<std::string>{"tool"});
  ASSERT_TRUE(result.has_value()) << result.error().debug_text();
  cli::Matches& matches = *result;
  // The type asked for must match the argument's kind: std::uint64_t for U64, std::uint32_t for
  // U32.
  EXPECT_EQ(matches.take_one<std::uint64_t>("wait"), 7U);
  EXPECT_EQ(matches.take_one<std::uint32_t>("count"), 42U);
  EXPECT_EQ(matches.take_one<std::filesystem::path>("out"), std::filesystem::path("out dir/"));
  EXPECT_EQ(matches.take_one<std::string>("name"), "gr\u00fc\u00df");
  EXPECT_EQ(matches.take_one<std::uint32_t>("slot"), 1U);
}

// A default its kind rejects is a faulty definition: debug builds stop at the
// first parse and name it; otherwise it fails the parse like a typed word
// would, but only when it is used.
TEST(Defaults, RejectedDefault) {
  struct BadDefault {
    Arg arg;
    std::string given;  // a word that replaces the default
    ErrorKind kind;
  };
  const std::vector<BadDefault> cases = {
      {Arg::option("wait", "MS").with_kind(ValueKind::U64).with_default("soon"), "5", ErrorKind::InvalidValue},
      {Arg::option("count", "N").with_kind(ValueKind::U32).with_default("4294967296"), "5", ErrorKind::InvalidValue},
      {Arg::option("out", "DIR").with_kind(ValueKind::Path).with_default(""), "d", ErrorKind::InvalidValue},
      {Arg::option("name", "NAME").with_default("\xff"), "n", ErrorKind::InvalidUtf8},
  };
  for (const BadDefault& c : cases) {
    SCOPED_TRACE(std::string(c.arg.id));
    // A fresh command for each case keeps its faulty default the only argument in the definition.
    cli::Command root("tool");
    root.add_arg(c.arg);
#ifndef NDEBUG
    // The parse runs in a child process, so its death does not end the loop. The second operand is
    // a pattern matched against the child's stderr.
    EXPECT_DEATH(static_cast<void>(cli::parse(root, std::vector<std::string>{"tool"})),
                 "faulty definition: tool: argument '" + std::string(c.arg.id) + "' has a default its kind rejects");
#else
    cli::Result<cli::Matches, cli::Error> defaulted = cli::parse(root, std::vector<std::string>{"tool"});
    ASSERT_FALSE(defaulted.has_value());
    EXPECT_EQ(cli::to_string(defaulted.error().kind()), cli::to_string(c.kind));
    EXPECT_NE(defaulted.error().message().find(cli::display_name(c.arg)), std::string::npos);

    const std::string option = "--" + std::string(c.arg.long_name);
    // With a word given, the same definition parses: the bad default is never converted.
    cli::Result<cli::Matches, cli::Error> given = cli::parse(root, std::vector<std::string>{"tool", option, c.given});
    EXPECT_TRUE(given.has_value()) << given.error().debug_text();
#endif
  }
}

}  // namespace
