// A default written both as the member's initialiser and as a word is found
// where the two disagree.
#include "cli/record/default_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <variant>

#include "action_records.hpp"
#include "kind_records.hpp"
#include "toy_records.hpp"

namespace {

using cli::record::field;
using testing::IsEmpty;

struct Wait {
  static constexpr cli::record::SubcommandInfo info = cli::record::subcommand<"Wait">({.about = "Wait"});
  std::uint64_t timeout = 0;   // the word says 500
  std::string mode = "quick";  // agrees
  bool loud = true;            // a negatable flag defaulting to true: agrees
  std::uint32_t tries = 3;     // "three" is no number
  static constexpr auto fields() {
    return std::tuple{
        field<"timeout">(&Wait::timeout).named().with_default("500"),
        field<"mode">(&Wait::mode).named().with_default("quick"),
        field<"loud">(&Wait::loud).with_negation().with_default("true"),
        field<"tries">(&Wait::tries).named().with_default("three"),
    };
  }
};

struct Waiter {
  static constexpr cli::record::RootText tool{.record = "Waiter", .name = "waiter", .about = "Waits", .version = ""};
  std::uint64_t level = 2;
  std::variant<Wait> command;
  static constexpr auto fields() {
    return std::tuple{field<"level">(&Waiter::level).named().with_default("1"), field<"command">(&Waiter::command)};
  }
};

TEST(DefaultCheck, NamesEachFieldWhoseWordAndInitialiserDisagree) {
  const std::vector<std::string> problems = cli::record::definition_problems<Waiter>();
  EXPECT_THAT(problems,
              testing::IsSupersetOf({
                  "Waiter: field 'level' has the default \"1\", which its member's initialiser does not hold",
                  "Wait: field 'timeout' has the default \"500\", which its member's initialiser does not hold",
              }));
  // The tree's own check refuses "three" too; this one says so of the field.
  EXPECT_THAT(problems, testing::Contains("Wait: field 'tries' has a default that is none of its values"));
  EXPECT_THAT(problems, testing::Not(testing::Contains(testing::HasSubstr("'mode'"))));
  EXPECT_THAT(problems, testing::Not(testing::Contains(testing::HasSubstr("'loud'"))));
}

TEST(DefaultCheck, TheTestToolsAgree) {
  EXPECT_THAT(cli::record::definition_problems<toy_records::Notes>(), IsEmpty());
  EXPECT_THAT(cli::record::definition_problems<action_records::Sync>(), IsEmpty());
  EXPECT_THAT(cli::record::definition_problems<kind_records::Pack>(), IsEmpty());
}

}  // namespace
