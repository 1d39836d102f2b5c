// The manual's examples are command lines the grammar accepts.

#include "vorn/grammar/examples.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {
namespace {

TEST(UsageExamples, EveryExampleParses) {
  for (const UsageExample& example : usage_examples) {
    SCOPED_TRACE(std::string(example.command_line));
    std::vector<std::string> words;
    std::string_view rest = example.command_line;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      words.emplace_back(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    const cli::Result<Cli, cli::Error> result = try_parse_cli(words);
    // `help ...` shows help; every other example yields a record.
    if (words.size() > 1 && words[1] == "help") {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().kind(), cli::ErrorKind::DisplayHelp);
    } else {
      EXPECT_TRUE(result.has_value()) << result.error().debug_text();
    }
  }
}

}  // namespace
}  // namespace vorn
