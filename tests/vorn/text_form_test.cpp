/*
 * Checks the exact characters that `debug_text` produces for records, in the one-line and in the
 * pretty form. The escape tests put a text or path into a small record, print it and compare the
 * whole output with a frame built around the expected inside, so a change to the frame fails them
 * too. The form tests compare complete outputs, for records of either level held in one variant.
 * Tables drive the tests, each row is named in failure messages, and no state passes from one test
 * to another.
 */
#include "vorn/model/text_form.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/base/platform/path_text.hpp"

namespace vorn {
namespace {

// The plain text of a record whose only field is one text.
std::string text_of(const std::string& text) { return debug_text(Commands{top::VersionRemind{.old = text}}); }

// The counterpart of the one-argument `text_of`: the two must agree on record and field name, or
// both escape tests fail whatever the escaping does. `inside` is inserted unchanged, so it has to
// be in escaped form already.
std::string quoted_field(const std::string& inside) { return "VersionRemind { old: \"" + inside + "\" }"; }

// The values "a", "b" and the empty message reappear literally in the expected texts of the path
// test and of the pretty row "path in Some"; change them together. The file goes through
// `path_from_text`, so the rows can give paths as bytes, including ones that are not UTF-8.
Commands alarm_with_file(std::string_view file) {
  return Commands{
      top::NewAlarm{.self_id = "a", .time_spec = "b", .message_file = cli::path_from_text(file), .message = {}}};
}

// Puts a live record inside the `Live` wrapper, so it prints as `Live { command: ... }`. Taking
// the variant by value lets a row pass a concrete record such as `live::Start` directly.
Commands live(LiveCommands::Variant command) {
  return Commands{top::Live{.command = LiveCommands{std::move(command)}}};
}

// A row for both escape tests: the raw bytes stored in the record and what must appear for them.
struct EscapeCase {
  const char* name;
  // A `std::string` and not a C string, because the "nul" row holds a zero byte: it is built with
  // an explicit length of 3, where the bare literal would end after "a".
  std::string text;
  std::string printed;  // between the quotes
};

TEST(TextFormEscapes, EachCharacterIsWrittenAsItselfOrEscaped) {
  const std::vector<EscapeCase> cases = {
      {"empty", "", ""},
      {"ascii with blank", "hello world 42", "hello world 42"},
      {"double quote", "say \"hi\"", "say \\\"hi\\\""},
      {"backslash", "a\\b", "a\\\\b"},
      {"single quote", "it's", "it's"},
      {"tab", "a\tb", "a\\tb"},
      {"carriage return", "a\rb", "a\\rb"},
      {"line feed", "a\nb", "a\\nb"},
      {"nul", std::string("a\0b", 3), "a\\0b"},
      {"other C0 control, no leading zeros", "\x01", "\\u{1}"},
      {"escape", "\x1b[0m", "\\u{1b}[0m"},
      {"delete", "\x7f", "\\u{7f}"},
      {"C1 control", "\xC2\x85", "\\u{85}"},
      {"zero width space", "a\u200Bb", "a\\u{200b}b"},
      {"soft hyphen", "\u00AD", "\\u{ad}"},
      {"byte order mark", "\uFEFF", "\\u{feff}"},
      {"combining acute alone", "\u0301", "\\u{301}"},
      {"combining acute after letter", "e\u0301", "e\\u{301}"},
      {"enclosing mark", "1\u20DD", "1\\u{20dd}"},
      {"spacing mark with Grapheme_Extend", "\u09BE", "\\u{9be}"},
      {"spacing mark without Grapheme_Extend", "\u0903", "\u0903"},
      {"variation selector after emoji", "\u2764\uFE0F", "\u2764\\u{fe0f}"},
      {"no-break space", "a\u00A0b", "a\\u{a0}b"},
      {"ideographic space", "\u3000", "\\u{3000}"},
      {"line separator", "\u2028", "\\u{2028}"},
      {"paragraph separator", "\u2029", "\\u{2029}"},
      {"private use", "\uE000", "\\u{e000}"},
      {"supplementary private use", "\U000F0000", "\\u{f0000}"},
      {"unassigned", "\u0378", "\\u{378}"},
      {"noncharacter", "\uFFFF", "\\u{ffff}"},
      {"latin letters", "\u00E9t\u00E9 \u00FCber", "\u00E9t\u00E9 \u00FCber"},
      {"arrow and dash", "a\u2192b \u2014 c", "a\u2192b \u2014 c"},
      {"cjk", "\u6F22\u5B57", "\u6F22\u5B57"},
      {"emoji", "\U0001F600", "\U0001F600"},
      {"replacement character", "\uFFFD", "\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_of(c.text), quoted_field(c.printed));
  }
}

// Invalid bytes are written one by one as `\x` and two uppercase digits, and normal printing
// resumes at the next valid character. Three rows look well formed but decode to forbidden values:
// C0 AF is a two-byte form of 0x2F, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives
// 0x110000, one past the last code point.
TEST(TextFormEscapes, BytesThatAreNotUtf8AreWrittenAsHexBytes) {
  // A C++ hex escape takes in every hex digit that follows it, so the character after one must not
  // be 0-9 or a-f: "a\x80z" works, "a\x80b" would not.
  const std::vector<EscapeCase> cases = {
      {"lone invalid byte", "\xFF", "\\xFF"},
      {"lone continuation byte", "a\x80z", "a\\x80z"},
      {"truncated sequence at the end", "a\xC3", "a\\xC3"},
      {"truncated sequence before ascii", "\xE2\x82x", "\\xE2\\x82x"},
      {"overlong encoding", "\xC0\xAF", "\\xC0\\xAF"},
      {"encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"valid text around invalid bytes", "\u00E9\xFE\"\u00FC", "\u00E9\\xFE\\\"\u00FC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_of(c.text), quoted_field(c.printed));
  }
}

TEST(TextFormPaths, PathIsQuotedAndItsInvalidBytesEscaped) {
  struct PathCase {
    const char* name;
    std::string path;
    std::string printed;
  };
  // In "mixed", C3 announces a two-byte sequence but "(" is 0x28, outside the continuation range
  // 80 to BF. Only C3 is escaped, and "(" survives as itself.
  const std::vector<PathCase> cases = {
      {"plain", "notes/alarm.txt", "notes/alarm.txt"},
      {"invalid bytes", "/tmp/\xFF\xFEname", "/tmp/\\xFF\\xFEname"},
      {"mixed", "d\u00E9j\u00E0/\xC3(\"x\")", "d\u00E9j\u00E0/\\xC3(\\\"x\\\")"},
      {"line feed and backslash", "a\nb\\c", "a\\nb\\\\c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(debug_text(alarm_with_file(c.path)),
              "NewAlarm { self_id: \"a\", time_spec: \"b\", message_file: Some(\"" + c.printed + "\"), message: [] }");
  }
}

// A record of either level, as debug_text takes it.
using Record = std::variant<Commands, LiveCommands>;

// The generic lambda is compiled for each alternative, so `debug_text` is called with the concrete
// level, never with the variant.
std::string text_of(const Record& record, bool pretty) {
  return std::visit([pretty](const auto& value) { return debug_text(value, pretty); }, record);
}

struct FormCase {
  const char* name;
  // The type written in the row selects the level: `LiveCommands{live::ListPsyches{}}` prints
  // `ListPsyches`, while `live(live::ListPsyches{})` prints `Live { command: ListPsyches }`.
  Record value;
  // The complete output, unlike `EscapeCase::printed`, which is only the part between the quotes.
  std::string text;
};

// Fields print in the order of the designated initializers, which C++ requires to be declaration
// order, so reordering a record's members breaks these rows.
TEST(TextFormPlain, EachRecordPrintsOnOneLine) {
  // 2^64 - 1 does not fit a signed 64-bit integer, so a printer that went through one would show
  // -1 here.
  constexpr auto u64_max = std::numeric_limits<std::uint64_t>::max();
  constexpr auto u32_max = std::numeric_limits<std::uint32_t>::max();
  // In the raw strings `\n` is a backslash and an "n", the expected escape; in the initializers
  // "\n" is a real line feed.
  const std::vector<FormCase> cases = {
      // The documented examples.
      {"ring", Commands{top::Ring{.target = "target", .from = "from"}},
       R"(Ring { target: "target", from: Some("from") })"},
      {"stop all", Commands{top::Stop{.id = std::nullopt, .all = true}}, "Stop { id: None, all: true }"},
      {"list", Commands{top::List{.all = false, .offline = true, .here = false, .verbose = false}},
       "List { all: false, offline: true, here: false, verbose: false }"},
      {"new-alarm with words",
       Commands{top::NewAlarm{.self_id = "a", .time_spec = "b", .message_file = std::nullopt, .message = {"c", "d"}}},
       R"(NewAlarm { self_id: "a", time_spec: "b", message_file: None, message: ["c", "d"] })"},
      {"live start", live(live::Start{.id = "x", .period = 60, .pulse_psyche = false}),
       R"(Live { command: Start { id: "x", period: Some(60), pulse_psyche: false } })"},
      {"live list-psyches", live(live::ListPsyches{}), "Live { command: ListPsyches }"},
      // Records without fields and empty values.
      {"fieldless whoami", Commands{top::Whoami{}}, "Whoami"},
      {"fieldless qmx-setup", Commands{top::QmxSetup{}}, "QmxSetup"},
      {"empty texts", Commands{top::Setup{.id = "", .mode = ""}}, R"(Setup { id: "", mode: "" })"},
      {"empty list", live(live::AmendSignoff{.self_id = "me", .message = {}}),
       R"(Live { command: AmendSignoff { self_id: "me", message: [] } })"},
      {"list of one empty word", live(live::AmendSignoff{.self_id = "me", .message = {""}}),
       R"(Live { command: AmendSignoff { self_id: "me", message: [""] } })"},
      // A record of the live group on its own, without the Live wrapper.
      {"live signoff alone", LiveCommands{live::Signoff{.id = "s", .has_psyche = "yes", .message = std::nullopt}},
       R"(Signoff { id: "s", has_psyche: Some("yes"), message: None })"},
      {"live list-psyches alone", LiveCommands{live::ListPsyches{}}, "ListPsyches"},
      // pulse_psyche is a text in the wrapper and a boolean in the live records.
      {"psyche-wrapper pulse_psyche",
       Commands{top::PsycheWrapper{.self_id = "s", .period = 60, .gen = 3, .session_name = "n", .pulse_psyche = "1"}},
       R"(PsycheWrapper { self_id: "s", period: 60, gen: 3, session_name: "n", pulse_psyche: "1" })"},
      {"live start pulse_psyche", live(live::Start{.id = "x", .period = std::nullopt, .pulse_psyche = false}),
       R"(Live { command: Start { id: "x", period: None, pulse_psyche: false } })"},
      {"live revive pulse_psyche", live(live::Revive{.id = "x", .period = std::nullopt, .pulse_psyche = true}),
       R"(Live { command: Revive { id: "x", period: None, pulse_psyche: true } })"},
      {"live fork pulse_psyche", live(live::Fork{.src = "a", .new_id = "b", .period = 1, .pulse_psyche = true}),
       R"(Live { command: Fork { src: "a", new_id: "b", period: Some(1), pulse_psyche: true } })"},
      // An optional zero is Some(0), a plain zero is 0.
      {"optional zero",
       Commands{top::Poll{.id = "p",
                          .mode = "listen",
                          .setup = false,
                          .live = false,
                          .psyche = false,
                          .timeout = 0,
                          .session_id = std::nullopt,
                          .pulse_interval = 0,
                          .parent = std::nullopt,
                          .once = false}},
       R"(Poll { id: "p", mode: "listen", setup: false, live: false, psyche: false, timeout: 0, )"
       R"(session_id: None, pulse_interval: Some(0), parent: None, once: false })"},
      // Integers print at their full width.
      {"u64 and u32 maxima",
       Commands{top::PsycheWrapper{
           .self_id = "s", .period = u64_max, .gen = u32_max, .session_name = "n", .pulse_psyche = "0"}},
       R"(PsycheWrapper { self_id: "s", period: 18446744073709551615, gen: 4294967295, session_name: "n", )"
       R"(pulse_psyche: "0" })"},
      {"optional u64 maximum", LiveCommands{live::Start{.id = "x", .period = u64_max, .pulse_psyche = false}},
       R"(Start { id: "x", period: Some(18446744073709551615), pulse_psyche: false })"},
      // Line feeds in every kind of text are escaped.
      {"line feeds in text, path and list",
       Commands{top::NewAlarm{.self_id = "a\nb",
                              .time_spec = "\n",
                              .message_file = std::filesystem::path("f\n"),
                              .message = {"x\ny", "\r\n"}}},
       R"(NewAlarm { self_id: "a\nb", time_spec: "\n", message_file: Some("f\n"), message: ["x\ny", "\r\n"] })"},
      {"line feeds in optional texts", live(live::Signoff{.id = "i", .has_psyche = "\n", .message = "bye\n"}),
       R"(Live { command: Signoff { id: "i", has_psyche: Some("\n"), message: Some("bye\n") } })"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = text_of(c.value, false);
    EXPECT_EQ(text, c.text);
    // Independent of the table: it also catches a row whose expected text itself contains a line
    // break by mistake.
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  }
}

// Records with fields, `Some` and non-empty lists each open a level of four spaces, and every item
// ends with a comma, the last one too. "first note" is thus indented by 12: 4 for `Live`, 4 for
// `AmendSignoff`, 4 for the list. Nothing follows the closing brace, not even a line feed.
TEST(TextFormPretty, EachFieldOnALineOfItsOwnIndentedByNesting) {
  // These are ordinary literals: "\n" is a real line break of the layout, and "\\n" is an escaped
  // one inside a value.
  const std::vector<FormCase> cases = {
      {"ring", Commands{top::Ring{.target = "target", .from = "from"}},
       "Ring {\n"
       "    target: \"target\",\n"
       "    from: Some(\n"
       "        \"from\",\n"
       "    ),\n"
       "}"},
      {"nested live record with list", live(live::AmendSignoff{.self_id = "me", .message = {"first note", "a\nb"}}),
       "Live {\n"
       "    command: AmendSignoff {\n"
       "        self_id: \"me\",\n"
       "        message: [\n"
       "            \"first note\",\n"
       "            \"a\\nb\",\n"
       "        ],\n"
       "    },\n"
       "}"},
      {"nested Some", live(live::Start{.id = "x", .period = 60, .pulse_psyche = false}),
       "Live {\n"
       "    command: Start {\n"
       "        id: \"x\",\n"
       "        period: Some(\n"
       "            60,\n"
       "        ),\n"
       "        pulse_psyche: false,\n"
       "    },\n"
       "}"},
      {"empty list and None stay inline",
       Commands{top::NewAlarm{.self_id = "a", .time_spec = "", .message_file = std::nullopt, .message = {}}},
       "NewAlarm {\n"
       "    self_id: \"a\",\n"
       "    time_spec: \"\",\n"
       "    message_file: None,\n"
       "    message: [],\n"
       "}"},
      {"fieldless record alone", Commands{top::Whoami{}}, "Whoami"},
      {"fieldless record nested", live(live::ListPsyches{}),
       "Live {\n"
       "    command: ListPsyches,\n"
       "}"},
      {"path in Some", alarm_with_file("/tmp/\xFFz"),
       "NewAlarm {\n"
       "    self_id: \"a\",\n"
       "    time_spec: \"b\",\n"
       "    message_file: Some(\n"
       "        \"/tmp/\\xFFz\",\n"
       "    ),\n"
       "    message: [],\n"
       "}"},
      {"live record alone", LiveCommands{live::PulseWait{.seconds = 5}}, "PulseWait {\n    seconds: 5,\n}"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_of(c.value, true), c.text);
  }
}

}  // namespace
}  // namespace vorn
