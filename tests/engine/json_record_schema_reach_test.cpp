// A record field whose declared range reaches past its type (a u32 from -5):
// the parse never reads a value outside the type, so the record schema's
// bounds are the range cut to the type, as the tool schema's are, and a value
// the schema allows at either end is one the parse takes.

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/record/parse_record.hpp"
#include "cli/record/schema.hpp"

namespace {

using cli::record::field;
using nlohmann::json;

struct Run {
  static constexpr cli::record::SubcommandInfo info = cli::record::subcommand<"Run">({.about = "Run"});
  std::optional<std::uint32_t> count;
  std::optional<std::int32_t> shift;
  std::vector<std::uint64_t> size;
  std::optional<std::int64_t> offset;
  std::optional<std::uint32_t> inside;
  static constexpr auto fields() {
    return std::tuple{
        field<"count">(&Run::count).named().with_range(-5, 10'000'000'000),
        field<"shift">(&Run::shift).named().with_range(-3'000'000'000, 3'000'000'000),
        field<"size">(&Run::size).named().with_min(-1),
        field<"offset">(&Run::offset).named().with_max(std::uint64_t{18'446'744'073'709'551'615U}),
        field<"inside">(&Run::inside).named().with_range(2, 9),
    };
  }
};

struct Tool {
  static constexpr cli::record::RootText tool{.record = "Tool", .name = "tool", .about = "Runs", .version = ""};
  std::variant<Run> command;
  static constexpr auto fields() { return std::tuple{field<"command">(&Tool::command)}; }
};

constexpr cli::record::SchemaText schema_text{.id = "urn:tool", .title = "tool", .description = "A parse of tool"};

// The schema of the member `id` of Run's record (the item schema of a list).
json member_schema(const std::string& id) {
  const json schema = json::parse(cli::record::record_schema<Tool>(schema_text));
  json found;  // in the object schema that lists `id`, wherever the subcommand's record is
  const auto walk = [&](const auto& self, const json& node) -> void {
    if (node.is_object()) {
      if (node.contains("properties") && node["properties"].contains(id)) found = node["properties"][id];
      for (const auto& [key, value] : node.items()) self(self, value);
    } else if (node.is_array()) {
      for (const json& value : node) self(self, value);
    }
  };
  walk(walk, schema);
  return found.contains("items") ? found["items"] : found;
}

bool parses(const std::vector<std::string>& line) {
  return cli::record::parse_record<Tool>(line, cli::ParseOptions{}).has_value();
}

TEST(RecordSchemaReach, BoundsStopWhereTheTypeStops) {
  struct Case {
    std::string id;
    json minimum;
    json maximum;
  };
  const std::vector<Case> cases = {
      {"count", 0, 4294967295U},                                                            // declared -5 to 10^10
      {"shift", -2147483648, 2147483647},                                                   // declared ±3·10^9
      {"size", 0, json::parse("18446744073709551615")},                                     // declared from -1
      {"offset", json::parse("-9223372036854775808"), json::parse("9223372036854775807")},  // to 2^64-1
      {"inside", 2, 9},  // within the type: as declared
  };
  for (const Case& c : cases) {
    const json schema = member_schema(c.id);
    EXPECT_EQ(schema["minimum"], c.minimum) << c.id;
    EXPECT_EQ(schema["maximum"], c.maximum) << c.id;
    // Each end the schema allows is a value the parse takes, and one past it is refused.
    for (const json& end : {schema["minimum"], schema["maximum"]}) {
      EXPECT_TRUE(parses({"tool", "run", "--" + c.id + "=" + end.dump()})) << c.id << " " << end;
    }
  }
  EXPECT_FALSE(parses({"tool", "run", "--count=-1"}));
  EXPECT_FALSE(parses({"tool", "run", "--inside=10"}));
}

}  // namespace
