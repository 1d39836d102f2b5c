// Argument groups declared on a record by its members: one of --url/--file
// required, and at most one of them.
#include "cli/record/arg_groups.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/record/default_check.hpp"
#include "cli/record/parse_record.hpp"

namespace {

using cli::record::field;

// url and file are optionals, so an absent one can be told from a given one, and neither is
// required by itself: that rule sits on the group. quiet stays outside the group, so it neither
// satisfies it nor conflicts with a member.
struct Get {
  static constexpr cli::record::SubcommandInfo info = cli::record::subcommand<"Get">({.about = "Get"});
  std::optional<std::string> url;
  std::optional<std::string> file;
  bool quiet = false;
  static constexpr auto fields() {
    return std::tuple{field<"url">(&Get::url).named(), field<"file">(&Get::file).named(), field<"quiet">(&Get::quiet)};
  }
  // [record-groups]
  static constexpr auto groups() {
    // The two settings cover opposite cases: with_required refuses a line with neither member,
    // with_multiple(false) a line with both.
    return std::tuple{cli::record::group<"source">(&Get::url, &Get::file).with_required().with_multiple(false)};
  }
  // [record-groups]
};

struct Tool {
  static constexpr cli::record::RootText tool{.record = "Tool", .name = "tool", .about = "Gets", .version = ""};
  // With Get as the only alternative, a successful parse leaves nothing else for std::get<Get> in
  // outcome to meet.
  std::variant<Get> command;
  static constexpr auto fields() { return std::tuple{field<"command">(&Tool::command)}; }
};

TEST(RecordGroups, TheGroupNamesTheFieldsByTheirIds) {
  constexpr auto& groups = cli::record::arg_group_of<Get>;
  // groups() declares one group, but the record's own takes index 0, so "source" is found at 1.
  static_assert(groups.size() == 2);
  EXPECT_EQ(groups[0].id, "Get");  // the record's own, first
  EXPECT_EQ(groups[1].id, "source");
  EXPECT_THAT(groups[1].members, testing::ElementsAre("url", "file"));
  EXPECT_THAT(cli::record::definition_problems<Tool>(), testing::IsEmpty());
}

// The members given, or the error's kind and message.
std::string outcome(const std::vector<std::string>& line) {
  cli::Result<Tool, cli::Error> tool = cli::record::parse_record<Tool>(line);
  if (!tool) return test_support::error_outcome(tool.error());
  const Get& get = std::get<Get>(tool->command);
  // quiet is left out of the text, so a row that passes --quiet expects the same result as one
  // without it.
  return "url=" + get.url.value_or("none") + " file=" + get.file.value_or("none");
}

TEST(RecordGroups, OneOfTheMembersAndNoMore) {
  // Two lines are accepted and two refused. The third passes --quiet alone to show that an
  // argument outside the group does not meet the requirement.
  test_support::expect_outcomes(
      {
          {{"tool", "get", "--url", "u"}, "url=u file=none"},
          {{"tool", "get", "--file", "f", "--quiet"}, "url=none file=f"},
          {{"tool", "get", "--quiet"},
           "MissingRequiredArgument: one of the following arguments is required but none was provided: --url <URL>, "
           "--file <FILE>"},
          {{"tool", "get", "--url", "u", "--file", "f"},
           "ArgumentConflict: the argument '--file <FILE>' cannot be used with '--url <URL>'"},
      },
      outcome);
}

}  // namespace
