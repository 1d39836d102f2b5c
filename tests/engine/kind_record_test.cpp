// The records layer on what records declare beyond a plain value
// (kind_records.hpp): long about and after-help texts, possible values of
// number fields, lists of paths and of a tool's own type. The arguments the
// fields declare, lines that parse with their records and lines that fail
// with their message, the help pages, and the JSON record of a list of paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/declare/arg.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "kind_records.hpp"
#include "record_mirror.hpp"

namespace {

using cli::record::args_of;
using kind_records::Build;
using kind_records::Check;
using kind_records::Pack;
using kind_records::Wait;

static_assert(args_of<Build>[0].kind == cli::ValueKind::Path && args_of<Build>[0].trailing &&
              args_of<Build>[0].required);
static_assert(args_of<Build>[1].kind == cli::ValueKind::U32 && args_of<Build>[1].choices.size() == 3);
static_assert(args_of<Build>[4].repeat == cli::Repeat::Collect && args_of<Build>[4].choices.size() == 2);
static_assert(args_of<Build>[5].kind == cli::ValueKind::Path && args_of<Build>[5].repeat == cli::Repeat::Collect);
static_assert(args_of<Build>[6].kind == cli::ValueKind::Custom && args_of<Build>[6].repeat == cli::Repeat::Collect &&
              args_of<Build>[6].delimiter == ',' &&
              args_of<Build>[6].parse == &cli::detail::erased_parse<&cli::record::ValueForm<Wait>::parse>);
static_assert(cli::record::declaration_v<Build>.help_texts->after_help.starts_with("Examples:") &&
              cli::record::declaration_v<Check>.help_texts == nullptr);

TEST(KindRecordGrammar, MirrorsTheRecords) {
  EXPECT_EQ(record_mirror::differences<Pack>(cli::record::build_command<Pack>()), record_mirror::Problems{});
}

cli::Result<Pack, cli::Error> parse(std::vector<std::string> line) {
  line.insert(line.begin(), "pack");
  cli::ParseOptions options;
  options.render.width = 80;
  return cli::record::parse_record<Pack>(line, options);
}

Pack build(const Build& record, bool verbose = false) {
  Pack pack;
  pack.verbose = verbose;
  pack.command = record;
  return pack;
}

TEST(KindRecordConversion, LinesThatParse) {
  Build every;
  every.inputs = {"a"};
  every.level = 9;
  every.shift = -1;
  every.ratio = 0.5;
  every.block = {4096, 65536};
  every.include = {"lib", "inc"};
  every.wait = {Wait{30}, Wait{120}, Wait{1}};
  Build plain;
  plain.inputs = {"a", "b"};
  Build odd;
  // Through the engine's one conversion of a word into a path, as the parse makes it on every platform.
  odd.inputs = {cli::path_from_text("\xff.bin"), "-"};
  odd.shift = 0;
  odd.ratio = 2;
  Check checked;
  checked.archives = {"x.pack", "y.pack"};
  checked.timeout = {Wait{300}};
  Pack check;
  check.command = checked;
  Pack empty_check;
  empty_check.command = Check{};
  const struct {
    std::vector<std::string> line;
    Pack record;
  } cases[] = {
      {{"build", "a", "b"}, build(plain)},
      {{"-v",    "build", "-l",  "9",  "--shift", "-1",     "--ratio", "0.5",    "--block", "4096", "--block",
        "65536", "-I",    "lib", "-I", "inc",     "--wait", "30s,2m",  "--wait", "1s",      "a"},
       build(every, true)},
      {{"build", "--shift=0", "--ratio", "2", "\xff.bin", "-"}, build(odd)},
      {{"check", "--timeout", "5m", "x.pack", "y.pack"}, check},
      {{"check"}, empty_check},
  };
  for (const auto& [line, record] : cases) {
    const auto result = parse(line);
    ASSERT_TRUE(result) << line.front() << ": " << result.error().text();
    EXPECT_EQ(*result, record) << cli::record::record_json(*result);
  }
}

TEST(KindRecordConversion, LinesThatFail) {
  const struct {
    std::vector<std::string> line;
    std::string message;
  } cases[] = {
      {{"build"}, "the following required argument was not provided: <INPUTS>..."},
      {{"build", "-l", "5", "a"}, "invalid value '5' for '--level <LEVEL>': expected one of 1, 6, 9"},
      // Possible values are words: a number spelt otherwise is none of them.
      {{"build", "-l", "09", "a"}, "invalid value '09' for '--level <LEVEL>': expected one of 1, 6, 9"},
      {{"build", "--shift", "2", "a"}, "invalid value '2' for '--shift <SHIFT>': expected one of -1, 0, 1"},
      {{"build", "--ratio", "1", "a"}, "invalid value '1' for '--ratio <RATIO>': expected one of 0.5, 2"},
      {{"build", "--block", "4096", "--block", "100", "a"},
       "invalid value '100' for '--block <BLOCK>': expected one of 4096, 65536"},
      {{"build", "--wait", "30s,x", "a"}, "invalid value 'x' for '--wait <WAIT>': expected a wait such as 30s or 2m"},
      {{"check", "--timeout", "1h"}, "invalid value '1h' for '--timeout <TIMEOUT>': expected a wait such as 30s or 2m"},
  };
  for (const auto& [line, message] : cases) {
    const auto result = parse(line);
    ASSERT_FALSE(result) << line.front() << " parsed";
    EXPECT_EQ(result.error().message(), message);
  }
}

// --help shows the long about in place of the about, -h the about; both end
// in the after-help.
TEST(KindRecordGrammar, HelpTexts) {
  const std::string build_options = R"(Usage: pack build [OPTIONS] <INPUTS>...

Arguments:
  <INPUTS>...             The files to pack

Options:
  -l, --level <LEVEL>     [default: 6]

                          Possible values:
                          - 1: Fast
                          - 6: The default
                          - 9: Small
      --shift <SHIFT>     [possible values: -1, 0, 1]
      --ratio <RATIO>     [possible values: 0.5, 2]
      --block <BLOCK>...  Block sizes to try [possible values: 4096, 65536]
  -I, --include <DIR>...
      --wait <WAIT>...    Pauses between inputs
  -h, --help              Print help

Examples:
  pack build -l 9 a b
  pack build --wait 30s,2m -I lib a
)";
  const std::string root_options = R"(Usage: pack [OPTIONS] <COMMAND>

Commands:
  build  Pack files
  check  Check archives
  help   Print this message or the help of the given subcommand(s)

Options:
  -v, --verbose
  -h, --help     Print help

The exit status is 0 when every file was packed.
)";
  const struct {
    std::vector<std::string> line;
    std::string page;
  } cases[] = {
      {{"build", "--help"}, "Pack files into one archive, each read once, in the order given.\n\n" + build_options},
      {{"build", "-h"}, "Pack files\n\n" + build_options},
      {{"--help"}, "Archive files, and check the archives made.\n\n" + root_options},
      {{"-h"}, "Archive files\n\n" + root_options},
  };
  for (const auto& [line, page] : cases) {
    const auto result = parse(line);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text(), page) << line.front();
  }
}

// Paths are strings of their bytes: one that is not valid UTF-8 gets a
// `_hex` array beside the list; numbers and the tool's own values are numbers.
TEST(KindRecordJson, ListsOfPathsAndOwnValues) {
  const auto result = parse({"build", "-l", "1", "--shift", "1", "--wait", "2m", "--block", "4096", "ok", "\xff.bin"});
  ASSERT_TRUE(result);
  EXPECT_EQ(cli::record::record_json(*result),
            "{\"verbose\":false,\"command\":{\"Build\":{\"inputs\":[\"ok\",\"\xef\xbf\xbd.bin\"],"
            R"("inputs_hex":[null,"ff2e62696e"],)"
            R"("level":1,"shift":1,"ratio":null,"block":[4096],"include":[],"wait":[120]}}})");
}

}  // namespace
