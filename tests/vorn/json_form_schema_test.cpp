// The output schema of each of vorn's tools (record_schema_of): an object
// schema whose every reference resolves inside it, narrowed to the one
// subcommand, and nothing for a path that has no record.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form_schema.hpp"

namespace {

void collect_refs(const cli::JsonValue& value, std::vector<std::string>& refs) {
  for (const cli::JsonMember& member : value.members) {
    if (member.name == "$ref") refs.push_back(member.value.text);
    collect_refs(member.value, refs);
  }
  for (const cli::JsonValue& item : value.items) collect_refs(item, refs);
}

TEST(RecordSchemaOf, EachToolHasAnObjectSchemaOfItsOwnRecordOnly) {
  const cli::Command root = vorn::build_root_command();
  const std::vector<cli::Tool> tools = cli::tools_of(root);
  ASSERT_FALSE(tools.empty());
  for (const cli::Tool& tool : tools) {
    const std::optional<std::string> text = vorn::record_schema_of(tool.path);
    ASSERT_TRUE(text) << tool.name;
    const cli::Result<cli::JsonValue, std::string> schema = cli::read_json(*text);
    ASSERT_TRUE(schema) << tool.name;
    EXPECT_EQ(schema->find("type")->text, "object");
    const cli::JsonValue* defs = schema->find("$defs");
    ASSERT_NE(defs, nullptr);
    std::vector<std::string> refs;
    collect_refs(*schema, refs);
    for (const std::string& ref : refs) {
      ASSERT_TRUE(ref.starts_with("#/$defs/")) << ref;
      EXPECT_NE(defs->find(ref.substr(8)), nullptr) << tool.name << ": " << ref;
      // No group is left to choose from: each names the subcommand taken.
      EXPECT_FALSE(ref.ends_with("commands")) << tool.name << ": " << ref;
    }
    // The definitions along the path, and no other subcommand's.
    std::string key;
    for (std::string_view word : tool.path) {
      key += (key.empty() ? "" : ".") + std::string(word);
      EXPECT_NE(defs->find(key), nullptr) << tool.name << ": " << key;
    }
    EXPECT_EQ(defs->members.size(), tool.path.size()) << tool.name;
  }
}

TEST(RecordSchemaOf, APathWithoutARecordHasNoSchema) {
  const std::vector<std::vector<std::string_view>> paths = {{}, {"no-such"}, {"live", "no-such"}, {"send", "x"}};
  for (const std::vector<std::string_view>& path : paths) EXPECT_FALSE(vorn::record_schema_of(path)) << path.size();
}

}  // namespace
