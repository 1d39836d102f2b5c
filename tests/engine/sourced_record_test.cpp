// A record member declared Sourced<T> says where its value came from, in the
// record and in its JSON form, and the schema describes that sibling.
#include "cli/record/sourced.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/schema.hpp"

namespace {

using cli::ValueSource;
using cli::record::field;
using cli::record::Sourced;

// [sourced-member]
struct Get {
  static constexpr cli::record::SubcommandInfo info = cli::record::subcommand<"Get">({.about = "Get"});
  // The initial 3 and the default text "3" below state the same number, so a Get built without
  // parsing holds the same retries as a parse given none. Change both together.
  Sourced<std::uint32_t> retries{.value = 3};
  // With no default declared, a missing proxy stays empty and its source is None, while the
  // missing flag below still reports Default.
  Sourced<std::optional<std::string>> proxy;
  Sourced<bool> quiet;
  static constexpr auto fields() {
    return std::tuple{
        field<"retries">(&Get::retries).named().with_env("GET_RETRIES").with_default("3"),
        field<"proxy">(&Get::proxy).named(),
        field<"quiet">(&Get::quiet),
    };
  }
};
// [sourced-member]

struct Tool {
  static constexpr cli::record::RootText tool{.record = "Tool", .name = "tool", .about = "Gets", .version = ""};
  std::variant<Get> command;
  static constexpr auto fields() { return std::tuple{field<"command">(&Tool::command)}; }
};

// The 7 differs from the default 3 and from the 5 typed in the tests, so the number alone shows
// which source won.
std::optional<std::string> retries_from_environment(std::string_view name) {
  if (name == "GET_RETRIES") return "7";
  return std::nullopt;
}

// A failed parse is reported but does not stop the test: the caller gets a plain Get and its
// checks still run. std::get needs no test of the alternative while Get is the variant's only one.
Get parsed(const std::vector<std::string>& line, cli::EnvironmentLookup environment) {
  cli::ParseOptions options;
  options.environment = environment;
  cli::Result<Tool, cli::Error> tool = cli::record::parse_record<Tool>(line, options);
  EXPECT_TRUE(tool.has_value());
  return tool ? std::get<Get>(tool->command) : Get{};
}

// Finding nothing under any name leaves retries to its default.
std::optional<std::string> no_variable(std::string_view /*name*/) { return std::nullopt; }

struct Case {
  std::vector<std::string> line;
  cli::EnvironmentLookup environment;
  std::uint32_t retries;
  ValueSource retries_from;
  ValueSource proxy_from;
  ValueSource quiet_from;
};

TEST(SourcedRecord, EachValueSaysWhereItCameFrom) {
  // The cases climb in precedence: default, then variable over default, then command line over
  // variable. In the last one the lookup still offers 7, yet the typed 5 wins.
  const Case cases[] = {
      {{"tool", "get"}, no_variable, 3, ValueSource::Default, ValueSource::None, ValueSource::Default},
      {{"tool", "get"},
       retries_from_environment,
       7,
       ValueSource::EnvironmentVariable,
       ValueSource::None,
       ValueSource::Default},
      {{"tool", "get", "--retries", "5", "--proxy", "p", "--quiet"},
       retries_from_environment,
       5,
       ValueSource::CommandLine,
       ValueSource::CommandLine,
       ValueSource::CommandLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    const Get get = parsed(c.line, c.environment);
    EXPECT_EQ(get.retries.value, c.retries);
    EXPECT_EQ(get.retries.source, c.retries_from);
    EXPECT_EQ(get.proxy.source, c.proxy_from);
    EXPECT_EQ(get.quiet.source, c.quiet_from);
  }
}

TEST(SourcedRecord, TheJsonRecordCarriesTheSource) {
  cli::ParseOptions options;
  options.environment = retries_from_environment;
  const std::vector<std::string> line = {"tool", "get", "--quiet"};
  cli::Result<Tool, cli::Error> tool = cli::record::parse_record<Tool>(line, options);
  ASSERT_TRUE(tool.has_value());
  // Each source follows its value under the member's name plus "_source". The absent proxy is
  // written as null with source "none" instead of being left out, which is why the schema can
  // require both keys.
  EXPECT_EQ(cli::record::record_json(*tool),
            R"({"command":{"Get":{"retries":7,"retries_source":"environment","proxy":null,"proxy_source":"none",)"
            R"("quiet":true,"quiet_source":"command line"}}})");
}

constexpr cli::record::SchemaText schema_text{.id = "urn:tool", .title = "tool", .description = "A parse of tool"};

TEST(SourcedRecord, TheSchemaRequiresAndDescribesTheSource) {
  const std::string schema = cli::record::record_schema<Tool>(schema_text);
  // The match stops after proxy_source, so this line says nothing of quiet. Both expectations
  // compare raw text, so the order of the keys matters as well.
  EXPECT_THAT(schema, testing::HasSubstr(R"("required":["retries","retries_source","proxy","proxy_source")"));
  // The enum lists every source name, including "config file", which no parse in these tests
  // produces.
  EXPECT_THAT(schema, testing::HasSubstr(R"("retries_source":{"description":"Where the value came from",)"
                                         R"("enum":["none","command line","environment","default","config file"]})"));
}

}  // namespace
