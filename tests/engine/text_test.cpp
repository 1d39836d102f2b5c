#include "cli/base/text/display_width.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/base/text/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

TEST(IsValidUtf8, AcceptsWellFormedAndRejectsIllFormed) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {""sv, true},
      {"plain ascii"sv, true},
      {"a\0b"sv, true},                       // NUL is a character like any other
      {"\xE2\x86\x92 \xE2\x80\x94"sv, true},  // → —
      {"\xF0\x9F\x98\x80"sv, true},           // U+1F600, four bytes
      {"\xED\x9F\xBF"sv, true},               // U+D7FF, last before the surrogates
      {"\xEE\x80\x80"sv, true},               // U+E000, first after them
      {"\xF4\x8F\xBF\xBF"sv, true},           // U+10FFFF
      {"\xEF\xBF\xBD"sv, true},               // a real U+FFFD
      {"\xC0\x80"sv, false},                  // overlong NUL
      {"\xC1\xBF"sv, false},                  // overlong two-byte form
      {"\xE0\x80\x80"sv, false},              // overlong three-byte form
      {"\xF0\x80\x80\x80"sv, false},          // overlong four-byte form
      {"\xED\xA0\x80"sv, false},              // U+D800, a surrogate
      {"\xED\xBF\xBF"sv, false},              // U+DFFF
      {"\xF4\x90\x80\x80"sv, false},          // U+110000, above the last code point
      {"\xF5\x80\x80\x80"sv, false},
      {"\xE2\x86"sv, false},  // truncated at the end
      {"a\xF0\x9F\x98"sv, false},
      {"\xE2\x86x"sv, false},  // truncated before an ASCII byte
      {"\x80"sv, false},       // lone continuation byte
      {"ok\xFF"sv, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::is_valid_utf8(c.bytes), c.valid) << cli::quoted(c.bytes);
  }
}

// Words in messages are escaped by the text form's rule, except that the
// quotes and backslashes they hold stay as typed.
TEST(Quoted, EscapesWhatDoesNotPrintAsItself) {
  struct Case {
    std::string_view word;
    std::string_view expected;
  };
  const Case cases[] = {
      {""sv, "''"sv},
      {"setup"sv, "'setup'"sv},
      {"it's a \"word\" \\ here"sv, "'it's a \"word\" \\ here'"sv},  // quotes and backslashes stay
      {"\xE2\x86\x92 gr\xC3\xBC\xC3\x9F \xE6\x97\xA5"sv, "'\xE2\x86\x92 gr\xC3\xBC\xC3\x9F \xE6\x97\xA5'"sv},
      {"two\nlines"sv, "'two\\nlines'"sv},
      {"\t\r"sv, "'\\t\\r'"sv},
      {"\x1B[31mred"sv, "'\\u{1b}[31mred'"sv},  // no escape sequence reaches the terminal
      {"a\0b"sv, "'a\\0b'"sv},
      {"\x7F"sv, "'\\u{7f}'"sv},
      {"\xC2\x85"sv, "'\\u{85}'"sv},  // NEL, a C1 line break
      {"\xC2\x9B"sv, "'\\u{9b}'"sv},  // CSI in its C1 form
      {"\xE2\x80\xAE"
       "evil"sv,
       "'\\u{202e}evil'"sv},  // right-to-left override (Cf)
      {"a\xE2\x80\x8B"
       "b"sv,
       "'a\\u{200b}b'"sv},                  // zero width space (Cf)
      {"\xEF\xBB\xBF"sv, "'\\u{feff}'"sv},  // byte order mark (Cf)
      {"\xE2\x80\xA8"sv, "'\\u{2028}'"sv},  // line separator (Zl)
      {"\xE2\x80\xA9"sv, "'\\u{2029}'"sv},  // paragraph separator (Zp)
      {"\xC2\xA0"sv, "'\\u{a0}'"sv},        // no-break space (Zs)
      {"e\xCC\x81"sv, "'e\\u{301}'"sv},     // combining acute (Grapheme_Extend)
      {"\xEE\x80\x80"sv, "'\\u{e000}'"sv},  // private use
      {"\xCD\xB8"sv, "'\\u{378}'"sv},       // unassigned
      {"\xFF"sv, "'\\xFF'"sv},
      {"\xC0\x80"sv, "'\\xC0\\x80'"sv},
      {"\xED\xA0\x80"sv, "'\\xED\\xA0\\x80'"sv},
      {"\xF4\x90\x80\x80"sv, "'\\xF4\\x90\\x80\\x80'"sv},
      {"ab\xE2\x86"sv, "'ab\\xE2\\x86'"sv},
      {"\xE2\x86x"sv, "'\\xE2\\x86x'"sv},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::quoted(c.word), c.expected);
  }
}

TEST(DisplayWidth, CountsTerminalColumns) {
  struct Case {
    std::string_view text;
    std::size_t width;
  };
  const Case cases[] = {
      {""sv, 0},
      {"abc"sv, 3},
      {"\xE2\x86\x92"sv, 1},              // → is narrow
      {"\xE2\x80\x94"sv, 1},              // — is narrow (East Asian ambiguous)
      {"gr\xC3\xBC\xC3\x9F"sv, 4},        // two bytes, one column each
      {"\xE6\x97\xA5\xE6\x9C\xAC"sv, 4},  // 日本: wide
      {"\xEF\xBD\x86"sv, 2},              // U+FF46, fullwidth f
      {"\xF0\x9F\x98\x80"sv, 2},          // U+1F600, wide
      {"e\xCC\x81"sv, 1},                 // e + combining acute (Mn)
      {"o\xE2\x83\x9D"sv, 1},             // o + combining enclosing circle (Me)
      {"a\xE2\x80\x8B"
       "b"sv,
       2},                           // zero width space (Cf)
      {"soft\xC2\xADhyphen"sv, 10},  // U+00AD (Cf)
      {"\xFF"sv, 1},
      {"a\xC0\x80"
       "b"sv,
       4},                // each invalid byte one column
      {"\xE2\x86"sv, 2},  // truncated: both bytes count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::display_width(c.text), c.width) << cli::quoted(c.text);
  }
  // No ASCII character is wide, a mark or a format character: one column each.
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
  EXPECT_EQ(cli::display_width(ascii), ascii.size());
}

TEST(ClosestMatch, SuggestsTheMostSimilarCandidateAboveThreshold) {
  constexpr std::array<std::string_view, 7> subcommands = {"build", "setup", "status", "start",
                                                           "stop",  "clean", "clear"};
  constexpr std::array<std::string_view, 4> options = {"message", "timeout", "time", "verbose"};
  constexpr std::array<std::string_view, 2> twins = {"abx", "aby"};
  constexpr std::array<std::string_view, 2> twins_reversed = {"aby", "abx"};
  constexpr std::array<std::string_view, 0> none = {};
  struct Case {
    std::string_view word;
    std::span<const std::string_view> candidates;
    std::optional<std::string_view> expected;
  };
  const Case cases[] = {
      {"setpu", subcommands, "setup"},  // a transposition
      {"timout", options, "timeout"},   // a missing letter
      {"clena", subcommands, "clean"},  // closer than "clear", which comes first
      {"setup", subcommands, "setup"},  // an exact word is its own best match
      {"ab", twins, "abx"},             // equals: the first wins
      {"ab", twins_reversed, "aby"},
      {"foobar", subcommands, std::nullopt},
      {"xyz", options, std::nullopt},
      {"", subcommands, std::nullopt},
      {"setup", none, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::closest_match(c.word, c.candidates), c.expected) << cli::quoted(c.word);
  }
}

TEST(ClosestMatch, ComparesCodePointsNotBytes) {
  // 😀😁 and 😂😃 share no character, though six of their eight bytes agree.
  constexpr std::array<std::string_view, 1> emoji = {"\xF0\x9F\x98\x82\xF0\x9F\x98\x83"};
  EXPECT_EQ(cli::closest_match("\xF0\x9F\x98\x80\xF0\x9F\x98\x81", emoji), std::nullopt);
  constexpr std::array<std::string_view, 1> umlaut = {"gr\xC3\xBC\xC3\x9F"};
  EXPECT_EQ(cli::closest_match("gr\xC3\xBCs", umlaut), umlaut[0]);
  // Invalid bytes take part without being mistaken for one another.
  constexpr std::array<std::string_view, 1> binary = {"\xFE\xFE"};
  EXPECT_EQ(cli::closest_match("\xFF\xFF", binary), std::nullopt);
}

// The plain definition, every candidate compared in full: what the search
// with its shortcuts (byte comparison of ASCII, bounds from lengths and
// shared letters) must agree with, to the bit.
double plain_jaro(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return 0.0;
  const std::size_t half = std::max(a.size(), b.size()) / 2;
  const std::size_t window = half > 0 ? half - 1 : 0;
  std::vector<bool> a_matched(a.size());
  std::vector<bool> b_matched(b.size());
  std::size_t matches = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = i > window ? i - window : 0; j < std::min(b.size(), i + window + 1); ++j) {
      if (!b_matched[j] && a[i] == b[j]) {
        a_matched[i] = b_matched[j] = true;
        ++matches;
        break;
      }
    }
  }
  if (matches == 0) return 0.0;
  std::size_t out_of_order = 0;
  for (std::size_t i = 0, j = 0; i < a.size(); ++i) {
    if (!a_matched[i]) continue;
    while (!b_matched[j]) ++j;
    if (a[i] != b[j++]) ++out_of_order;
  }
  const auto m = static_cast<double>(matches);
  return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) +
          (m - static_cast<double>(out_of_order) / 2.0) / m) /
         3.0;
}

std::optional<std::string_view> plain_closest(std::string_view word, std::span<const std::string_view> candidates) {
  std::optional<std::string_view> best;
  double best_similarity = 0.7;
  for (std::string_view candidate : candidates) {
    if (const double similarity = plain_jaro(word, candidate); similarity > best_similarity) {
      best_similarity = similarity;
      best = candidate;
    }
  }
  return best;
}

// Every near miss of every name in a list of real subcommand names: each
// letter dropped, doubled or replaced, each neighbour pair swapped, a prefix.
TEST(ClosestMatch, ShortcutsAgreeWithThePlainDefinition) {
  constexpr std::array<std::string_view, 16> names = {"setup",
                                                      "send",
                                                      "ring",
                                                      "poll",
                                                      "list",
                                                      "live",
                                                      "list-working",
                                                      "whoami",
                                                      "stash",
                                                      "new-alarm",
                                                      "cleanup-session",
                                                      "version-remind",
                                                      "start",
                                                      "stop",
                                                      "signoff",
                                                      "help"};
  std::vector<std::string> words{"", "x", "zzzzzzzz", "sedn", "lsit"};
  for (std::string_view name : names) {
    const std::string word(name);
    for (std::size_t i = 0; i < word.size(); ++i) {
      words.push_back(word.substr(0, i) + word.substr(i + 1));
      words.push_back(word.substr(0, i + 1) + word.substr(i));
      words.push_back(word.substr(0, i) + 'q' + word.substr(i + 1));
      if (i + 1 < word.size()) words.push_back(word.substr(0, i) + word[i + 1] + word[i] + word.substr(i + 2));
      words.push_back(word.substr(0, i + 1));
    }
  }
  for (const std::string& word : words) {
    EXPECT_EQ(cli::closest_match(word, names), plain_closest(word, names)) << cli::quoted(word);
  }
}

}  // namespace

namespace {

// A message quotes a few hundred bytes of a word at most, cut between
// characters, so that a huge argument cannot flood the terminal.
TEST(Quoted, CutsALongWordShortBetweenCharacters) {
  const std::string ascii(1000, 'x');
  EXPECT_EQ(cli::quoted(ascii), "'" + std::string(200, 'x') + "...'");

  std::string arrows;  // three bytes each: 200 is not a character boundary
  for (int i = 0; i < 100; ++i) arrows += "\xE2\x86\x92";
  const std::string quoted = cli::quoted(arrows);
  EXPECT_EQ(quoted, "'" + arrows.substr(0, 198) + "...'");
  EXPECT_TRUE(cli::is_valid_utf8(quoted));
}

// No word forty times longer than every candidate is close to one; it is
// rejected without being compared (a 10 MiB word must not take seconds).
TEST(ClosestMatch, NothingIsCloseToAMuchLongerWord) {
  const std::array<std::string_view, 2> names{"setup", "poll"};
  EXPECT_EQ(cli::closest_match(std::string(std::size_t{10} * 1024 * 1024, 's'), names), std::nullopt);
  EXPECT_EQ(cli::closest_match("setu", names), std::optional<std::string_view>("setup"));
}

}  // namespace
