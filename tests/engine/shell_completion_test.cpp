// The callback's request and the answer each registration script reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/serve/completion/shell_completion.hpp"

namespace {

TEST(completion_request, takes_the_words_before_the_cursor_and_the_word_under_it) {
  // The number counts from the program name, which is 0. Here 2 selects "--o" out of tool, poll,
  // --o, after; the words before it go into `words`, and "after", past the cursor, is dropped.
  const std::vector<std::string> args{"--", "2", "tool", "poll", "--o", "after"};
  cli::Result<cli::CompletionRequest, std::string> request = cli::read_completion_request(args);
  ASSERT_TRUE(request) << request.error();
  EXPECT_EQ(request->words, (std::vector<std::string>{"tool", "poll"}));
  EXPECT_EQ(request->current, "--o");
}

TEST(completion_request, refuses_what_is_not_a_request) {
  // In order: nothing at all, no leading "--", no words after the number, then numbers that don't
  // fit. With two words only 1 can be used: 0 would put the cursor on the program name and 2 lies
  // past the last word. A sign or a trailing space also spoils the number.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"poll", "x"},
      {"--", "1"},
      {"--", "x", "tool", ""},
      {"--", "0", "tool", ""},
      {"--", "2", "tool", ""},
      {"--", "-1", "tool", ""},
      {"--", "1 ", "tool", ""},
  };
  for (const std::vector<std::string>& args : bad) {
    cli::Result<cli::CompletionRequest, std::string> request = cli::read_completion_request(args);
    EXPECT_FALSE(request) << "accepted " << args.size() << " arguments";
    // EXPECT_FALSE does not end the test, so the error is read only when there is one.
    if (!request) {
      EXPECT_FALSE(request.error().empty());
    }
  }
}

// The line break in the help and the colon in the second name are there because answers are read
// line by line and zsh splits name from help at a colon.
cli::Completion options_and_value() {
  cli::Completion completion;
  completion.candidates = {{"--one", "First: a\nsecond line"}, {"a:b", ""}};
  return completion;
}

// `path` also decides the prefix already typed in the word, "--file=" or nothing. The candidates
// stay empty, so only the value can be shown.
cli::Completion value_only(bool path) {
  cli::Completion completion;
  completion.value = cli::ExpectedValue{"FILE", "Where 100% goes", path, path ? "--file=" : "", "no"};
  return completion;
}

TEST(completion_answer, each_shell_gets_its_own_format) {
  EXPECT_EQ(cli::render_completion(cli::Shell::Bash, options_and_value()), "words\n--one\na:b\n");
  EXPECT_EQ(cli::render_completion(cli::Shell::Fish, options_and_value()), "words\n--one\tFirst: a second line\na:b\n");
  // The second line is where zsh gets the message about a value, blank here since none is
  // expected. A colon inside a name is escaped so that it isn't taken for the separator.
  EXPECT_EQ(cli::render_completion(cli::Shell::Zsh, options_and_value()),
            "words\n\n--one:First: a second line\na\\:b\n");
}

TEST(completion_answer, a_value_is_named_where_nothing_else_is_offered) {
  // bash and fish list two entries with nothing in common, so TAB inserts nothing.
  EXPECT_EQ(cli::render_completion(cli::Shell::Bash, value_only(false)), "words\n<FILE>\n(Where 100% goes)\n");
  EXPECT_EQ(cli::render_completion(cli::Shell::Fish, value_only(false)), "words\n<FILE>\n(Where 100% goes)\n");
  // Of the three forms only zsh's doubles the percent sign.
  EXPECT_EQ(cli::render_completion(cli::Shell::Zsh, value_only(false)), "words\nFILE: Where 100%% goes\n");
  // A path value asks for file names after what the word holds before it.
  EXPECT_EQ(cli::render_completion(cli::Shell::Bash, value_only(true)), "files --file=\n");
  EXPECT_EQ(cli::render_completion(cli::Shell::Zsh, value_only(true)), "files --file=\nFILE: Where 100%% goes\n");
}

TEST(registration_script, names_the_program_and_the_variable) {
  for (std::string name : {"bash", "zsh", "fish"}) {
    const std::optional<cli::Shell> shell = cli::shell_named(name);
    ASSERT_TRUE(shell.has_value()) << name;
    const std::string script = cli::registration_script(*shell, "my-tool", "MY_COMPLETE");
    // A placeholder left in the script would mean that its substitution was missed.
    for (std::string_view placeholder : {"@PROGRAM@", "@FUNCTION@", "@VARIABLE@"})
      EXPECT_EQ(script.find(placeholder), std::string::npos) << script;
    EXPECT_NE(script.find("MY_COMPLETE=" + name), std::string::npos) << "the callback names its shell";
    EXPECT_NE(script.find("my_tool"), std::string::npos) << "the function name is made from the program name";
  }
  EXPECT_NE(cli::registration_script(cli::Shell::Bash, "my-tool", "V").find("complete -F _my_tool my-tool"),
            std::string::npos);
  // rfind with position 0 can match only at the start, so this demands that the script open with
  // the tag line, where zsh's completion system looks for it.
  EXPECT_EQ(cli::registration_script(cli::Shell::Zsh, "my-tool", "V").rfind("#compdef my-tool\n", 0), 0U);
  EXPECT_NE(cli::registration_script(cli::Shell::Fish, "my-tool", "V").find("complete -c my-tool -f"),
            std::string::npos);
}

}  // namespace
