// Deprecations in the grammar JSON and the tool schema.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli.hpp"

namespace {

// Renders one command tree as grammar JSON and as a tool schema, then checks where the deprecation
// marks appear and where they must be absent. Both tests build the tree with tool() and read the
// output back through nlohmann::json, so they compare structure and not formatting.
constexpr cli::Choice colors[] = {{"red", ""}, {"blue", ""}, {"crimson", ""}};
constexpr cli::Deprecation deprecations[] = {
    cli::Deprecation::argument("colour", "use --color"),
    cli::Deprecation::value_of("color", "crimson", "use red"),
};
constexpr cli::HelpTexts texts{.deprecations = deprecations};
constexpr std::string_view paint_aliases[] = {"draw"};
constexpr cli::Deprecation paint_deprecations[] = {cli::Deprecation::alias("draw", "")};
constexpr cli::HelpTexts paint_texts{.deprecations = paint_deprecations};

cli::Command tool() {
  cli::Command root("tool");
  cli::Command& paint = root.add_subcommand("paint");
  paint.add_arg(cli::Arg::option("colour", "C"));
  paint.add_arg(cli::Arg::option("color", "C").with_choices(colors));
  paint.with_help_texts(texts);
  // The same alias list goes to both subcommands, but only `sketch` gets the texts that mark
  // `draw`. The grammar must therefore list the alias as deprecated there and not under `paint`.
  paint.borrow_aliases(paint_aliases);
  cli::Command& draw = root.add_subcommand("sketch");
  draw.borrow_aliases(paint_aliases).with_help_texts(paint_texts);
  return root;
}

TEST(DeprecationJson, GrammarMarksArgumentsValuesAndAliases) {
  const cli::Command root = tool();
  const std::string_view path[] = {"tool"};
  const nlohmann::json grammar = nlohmann::json::parse(cli::grammar_json(root, path, 0));
  // Subcommands and arguments are looked up by position, so these indexes follow the order in
  // tool(): `paint` is 0 and `sketch` 1, `colour` is 0 and `color` 1.
  const nlohmann::json& paint = grammar["subcommands"][0];
  EXPECT_EQ(paint["arguments"][0]["deprecated"], true);
  EXPECT_FALSE(paint["arguments"][1].contains("deprecated"));
  EXPECT_EQ(paint["arguments"][1]["deprecated_values"], nlohmann::json::array({"crimson"}));
  EXPECT_FALSE(paint.contains("deprecated_aliases"));
  EXPECT_EQ(grammar["subcommands"][1]["deprecated_aliases"], nlohmann::json::array({"draw"}));
  EXPECT_FALSE(grammar.contains("deprecated_aliases"));
}

TEST(DeprecationJson, ToolSchemaSaysDeprecated) {
  const cli::Command root = tool();
  const nlohmann::json tools = nlohmann::json::parse(cli::tools_json(root));
  const nlohmann::json* paint = nullptr;
  for (const nlohmann::json& entry : tools["tools"]) {
    // Found by its command path, not its position; the pointer refers into `tools`, which has to
    // outlive it.
    if (entry["command"] == nlohmann::json::array({"paint"})) paint = &entry;
  }
  ASSERT_NE(paint, nullptr) << tools.dump();
  const nlohmann::json& properties = (*paint)["parameters"]["properties"];
  EXPECT_EQ(properties["colour"]["deprecated"], true);
  // Only one value of `color` is deprecated, so the property as a whole carries no mark.
  EXPECT_FALSE(properties["color"].contains("deprecated"));
}

}  // namespace
