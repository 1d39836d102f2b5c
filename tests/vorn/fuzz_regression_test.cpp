// Vectors that the fuzz target fuzz_parse (fuzz/) found breaking one of its
// properties, kept so that the fault stays fixed once it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Args = std::vector<std::string>;

// A successful parse always matched a subcommand: `--` alone ends the
// options of the root but names no command, so it must not yield a record.
TEST(FuzzRegression, EndOfOptionsAloneYieldsNoCommandlessRecord) {
  const std::vector<Args> vectors = {
      {"vorn", "--"},
      {"/usr/bin/vorn", "--"},
      {"", "--"},
  };
  for (const Args& args : vectors) {
    SCOPED_TRACE(args.front() + " --");
    const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args);
    ASSERT_FALSE(result.has_value()) << (result->command ? vorn::debug_text(*result->command)
                                                         : std::string("a Cli without a command"));
    EXPECT_FALSE(result.error().text().empty());
  }
}

}  // namespace
