#include "cli/parse/check/definition_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/record/default_check.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/command_records.hpp"

namespace {

TEST(Definition, VornGrammarIsSane) {
  const cli::Command root = vorn::build_root_command();
  EXPECT_THAT(cli::definition_problems(root), ::testing::IsEmpty());
}

// Every default word reads back as its member's initialiser, so a record made
// without a parse holds what a parse that gives nothing would.
TEST(Definition, VornDefaultsAgreeWithTheInitialisers) {
  EXPECT_THAT(cli::record::definition_problems<vorn::Cli>(), ::testing::IsEmpty());
}

}  // namespace
