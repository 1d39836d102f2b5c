// The help pages and error texts of the value-rule grammar (value_grammar.hpp),
// byte for byte against tests/golden/engine/<name>.txt. With
// CLI_UPDATE_GOLDEN=1 in the environment the test writes the files instead,
// for review after an intended change of wording or layout.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/parse/read/parse.hpp"
#include "value_grammar.hpp"

namespace {

struct GoldenCase {
  std::string name;
  std::vector<std::string> args;
  std::size_t width = 0;  // 0: no wrapping
};

std::string golden_path(const std::string& name) { return "golden/engine/" + name + ".txt"; }

std::vector<GoldenCase> golden_cases() {
  return {
      {"net_help", {"net", "--help"}},
      {"net_get_help", {"net", "get", "--help"}},
      {"net_get_help_width60", {"net", "get", "--help"}, 60},
      {"net_serve_help", {"net", "serve", "-h"}},
      {"retries_above_range", {"net", "get", "u", "--retries", "11"}},
      {"method_close_match", {"net", "get", "u", "-X", "DELTE"}},
      {"bind_not_an_address", {"net", "serve", "--bind", "10.0.0"}},
      {"timeout_not_finite", {"net", "get", "u", "--timeout=nan"}},
  };
}

TEST(ValueGolden, HelpAndErrorTextsMatchTheirFiles) {
  const std::vector<GoldenCase> cases = golden_cases();
  const bool update = std::getenv("CLI_UPDATE_GOLDEN") != nullptr;
  const cli::Command root = net::grammar();
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    cli::RenderOptions options;
    options.width = c.width;
    const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, c.args, options);
    ASSERT_FALSE(parsed.has_value());
    const std::string& text = parsed.error().text();
    if (update) {
      std::ofstream(golden_path(c.name), std::ios::binary) << text;
      continue;
    }
    std::ifstream file(golden_path(c.name), std::ios::binary);
    ASSERT_TRUE(file.good()) << "missing " << golden_path(c.name);
    std::ostringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(text, expected.str());
  }
}

// A file that no case produces would never be checked again.
TEST(ValueGolden, EveryFileBelongsToACase) {
  std::set<std::string> names;
  for (const GoldenCase& c : golden_cases()) names.insert(c.name + ".txt");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("golden/engine")) {
    if (entry.path().extension() != ".txt") continue;
    ++files;
    EXPECT_TRUE(names.contains(entry.path().filename().string())) << entry.path() << " belongs to no case";
  }
  EXPECT_EQ(files, names.size());
}

}  // namespace
