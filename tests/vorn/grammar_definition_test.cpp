#include "cli/parse/check/definition_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vorn/grammar/root_command.hpp"

namespace {

TEST(Definition, VornGrammarIsSane) {
  const cli::Command root = vorn::build_root_command();
  EXPECT_THAT(cli::definition_problems(root), ::testing::IsEmpty());
}

}  // namespace
