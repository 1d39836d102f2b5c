// Response files: `@path` read as the words of the file, split as GCC splits
// them; nested, bounded, and refused with the file named.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace {

// Tests response files from the splitting of their text up to their effect on parsing and
// completion. The splitter is checked on plain strings; the fixture then writes real files into a
// directory of its own, and the tests pass `@path` words to cli::expand_response_files, cli::parse
// and cli::complete. tool() builds the same command with or without response files declared, so
// the last tests can compare both behaviours.
TEST(ResponseFileWords, SplitAsGccDoes) {
  // Quotes join with the text around them, so `a"b c"d` is the one word `ab cd`, and an empty pair
  // of quotes still makes a word. An unclosed quote ends with the text, and a lone backslash at
  // the very end is dropped.
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  // [response-file-words]
  const Case cases[] = {
      {"", {}},
      {" \t\r\n\v\f", {}},
      {"a b\tc\r\nd", {"a", "b", "c", "d"}},
      {"'a b' \"c d\"", {"a b", "c d"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("" '')", {"", ""}},
      {R"(a\ b)", {"a b"}},
      {R"('it\'s' "say \"hi\"")", {"it's", R"(say "hi")"}},
      {R"("a 'b' c" 'x "y"')", {"a 'b' c", R"(x "y")"}},
      {R"(C:\\dir\\file)", {R"(C:\dir\file)"}},
      {"'unterminated run", {"unterminated run"}},
      {"trailing\\", {"trailing"}},
      {"line\none\n", {"line", "one"}},
  };
  // [response-file-words]
  for (const Case& c : cases) EXPECT_EQ(cli::response_file_words(c.text), c.words) << c.text;
}

// Gives each test an empty directory, removed again in TearDown() even when an ASSERT has ended
// the test early.
class ResponseFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The test name and a clock reading keep tests and repeated runs out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("response_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returns the path as it has to be spelled after `@`, so that tests can put it on a command line
  // or inside another file.
  std::string write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = dir_ / name;
    // Binary mode keeps `\r\n` and raw bytes as given. The temporary stream closes at the end of
    // the statement, so the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    // With '/' on Windows too: a backslash in a response file escapes the next character.
    return path.generic_string();
  }
  std::filesystem::path dir_;
};

std::vector<std::string> expanded(const std::vector<std::string>& args) {
  const cli::Result<std::vector<std::string>, cli::Error> words = cli::expand_response_files(args);
  EXPECT_TRUE(words.has_value()) << (words ? "" : words.error().message());
  // A failure gives an empty list, which also fails the caller's comparison, instead of reading a
  // value that is not there.
  return words ? *words : std::vector<std::string>{};
}

TEST_F(ResponseFiles, ReplacedInPlaceAndNested) {
  const std::string inner = write("inner.txt", "--tag 'two words'\n");
  // Starts with a UTF-8 byte order mark, which must not become part of `-v`, and uses Windows line
  // ends, which must count as plain spaces between words.
  const std::string outer = write("outer.txt", "\xEF\xBB\xBF-v\r\n@" + inner + "\r\nlast\r\n");
  // The outer file gives `-v`, the nested file and `last`; the nested one gives `--tag` and `two
  // words`. All four words take the place of the single `@` word, between `first` and `end`.
  EXPECT_EQ(expanded({"tool", "first", "@" + outer, "end"}),
            (std::vector<std::string>{"tool", "first", "-v", "--tag", "two words", "last", "end"}));
}

TEST_F(ResponseFiles, LeftAlone) {
  const std::string file = write("args.txt", "x");
  // The program name, `@` alone, and everything after `--`, also a `--` read from a file.
  const std::string stops = write("stops.txt", "a -- @" + file);
  // The first word names a readable file too, so it stays as it is only because of its position.
  EXPECT_EQ(expanded({"@" + file, "@", "--", "@" + file}),
            (std::vector<std::string>{"@" + file, "@", "--", "@" + file}));
  // The `--` read from the file stops expansion in the rest of that file and also in the words
  // after it on the command line.
  EXPECT_EQ(expanded({"tool", "@" + stops, "@" + file}),
            (std::vector<std::string>{"tool", "a", "--", "@" + file, "@" + file}));
}

TEST_F(ResponseFiles, RefusedWithTheFileNamed) {
  // The path is worked out before the file exists, because the file's content has to name it.
  const std::string self = (dir_ / "self.txt").generic_string();
  write("self.txt", "@" + self);
  // One byte over the limit, the smallest size that must be refused.
  const std::string large = write("large.txt", std::string(cli::max_response_file_size + 1, 'a'));
  // The byte E9 opens a three-byte sequence in UTF-8, and nothing follows it here, so the text is
  // invalid.
  const std::string bad = write("bad.txt", "caf\xE9");
  struct Case {
    std::string word;
    std::string message;
  };
  const std::string missing = (dir_ / "missing.txt").generic_string();
  const Case cases[] = {
      {"@" + missing, "cannot read the response file '" + missing + "': No such file or directory"},
      {"@" + dir_.generic_string(), "cannot read the response file '" + dir_.generic_string() + "': it is a directory"},
      {"@" + large, "cannot read the response file '" + large + "': it is larger than 1048576 bytes"},
      {"@" + bad, "cannot read the response file '" + bad + "': it is not UTF-8"},
      {"@" + self,
       "cannot read the response file '" + self + "': response files nest deeper than 8 (does one name itself?)"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = {"tool", c.word};
    const cli::Result<std::vector<std::string>, cli::Error> words = cli::expand_response_files(args);
    // Stops here if the words were accepted, since error() below needs a failed result.
    ASSERT_FALSE(words.has_value()) << c.word;
    EXPECT_EQ(words.error().kind(), cli::ErrorKind::InvalidValue);
    EXPECT_EQ(words.error().message(), c.message);
  }
}

cli::Command tool(bool response_files) {
  cli::Command root("tool");
  root.add_arg(cli::Arg::option("tag", "TAG").with_collect());
  root.add_arg(cli::Arg::positional("file", "FILE").with_trailing());
  // Static, because `texts` is a constant holding the address of `files`, and because both have to
  // outlive the command returned by value.
  static constexpr cli::ResponseFiles files;
  static constexpr cli::HelpTexts texts{.response_files = &files};
  if (response_files) root.with_help_texts(texts);
  return root;
}

TEST_F(ResponseFiles, OnlyARootThatDeclaresThemReadsThem) {
  const std::string file = write("args.txt", "--tag a --tag 'b c'");
  const std::vector<std::string> args = {"tool", "@" + file, "x"};
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(tool(true), args);
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  // The file's four words become two uses of `--tag`, and the quoted `b c` remains one value.
  EXPECT_EQ(matches->take_all("tag"), (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(matches->take_all("file"), (std::vector<std::string>{"x"}));

  cli::Result<cli::Matches, cli::Error> plain = cli::parse(tool(false), args);
  ASSERT_TRUE(plain.has_value());
  // Without the declaration, `@path` is an ordinary word and lands in the trailing `file`
  // argument.
  EXPECT_EQ(plain->take_all("file"), (std::vector<std::string>{"@" + file, "x"}));
}

TEST_F(ResponseFiles, AParseErrorNamesTheFileAndTheProgram) {
  const std::vector<std::string> args = {"tool", "@" + (dir_ / "none").generic_string()};
  const cli::Result<cli::Matches, cli::Error> matches = cli::parse(tool(true), args);
  ASSERT_FALSE(matches.has_value());
  // Expansion fails before any option is matched, yet the error still has to carry the program
  // name and the usage line.
  EXPECT_EQ(matches.error().program(), "tool");
  EXPECT_NE(matches.error().text().find("error: cannot read the response file"), std::string::npos)
      << matches.error().text();
  EXPECT_NE(matches.error().text().find("Usage: tool"), std::string::npos) << matches.error().text();
}

TEST_F(ResponseFiles, CompletionReadsThroughThem) {
  const std::string file = write("args.txt", "--tag");
  // After `@file`, which ends with an option waiting for its value, the word under the cursor is that value.
  const std::vector<std::string> words = {"tool", "@" + file};
  // The words before the cursor are passed apart from the word being completed, which is empty
  // here.
  const cli::Completion through = cli::complete(tool(true), words, "");
  ASSERT_TRUE(through.value.has_value());
  EXPECT_EQ(through.value->name, "TAG");
  // Without them the word is a file name like any other.
  const cli::Completion plain = cli::complete(tool(false), words, "");
  ASSERT_TRUE(plain.value.has_value());
  EXPECT_EQ(plain.value->name, "FILE");
}

}  // namespace
