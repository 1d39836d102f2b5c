// Every golden error and display as one JSON object (VORN_OUTPUT=json): its
// stable kind name, the exit status it exits with and its plain text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "../vorn/golden_cases.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {
namespace {

// Each golden command line is parsed again with its width, and the error that comes back goes
// through error_json; the test then holds the JSON against the error object itself, not against
// the golden text.
class GoldenAsJson : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenAsJson, KeepsItsKindAndExitStatus) {
  const GoldenCase& golden = GetParam();
  const std::vector<std::string> args = argv_of(golden.args);
  const auto result = try_parse_cli(args, cli::RenderOptions{.width = golden.width});
  ASSERT_FALSE(result.has_value());
  const cli::Error& error = result.error();
  const nlohmann::json json = nlohmann::json::parse(cli::error_json(error, args));
  EXPECT_EQ(json.at("kind"), cli::json_name(error.kind()));
  EXPECT_EQ(json.at("exit_status"), error.exit_status());
  if (error.is_display()) {
    EXPECT_EQ(json.at("text"), error.message());
    // A display is done here: the usage, tip, suggestion and index checks below are for real
    // errors.
    return;
  }
  EXPECT_EQ(json.at("message"), error.message());
  const std::string& text = error.text();
  EXPECT_NE(text.find(json.at("usage").get<std::string>()), std::string::npos) << text;
  if (json.at("tip").is_string()) {
    EXPECT_NE(text.find(json.at("tip").get<std::string>()), std::string::npos);
  }
  if (json.at("suggestion").is_string()) {
    // The suggestion is looked up inside the tip, so a suggestion without a tip string fails too:
    // get would throw on a null.
    EXPECT_NE(json.at("tip").get<std::string>().find(json.at("suggestion").get<std::string>()), std::string::npos);
  }
  if (json.at("index").is_number()) {
    // The index counts in the same vector the parser was given, and at() throws if it lies
    // outside.
    EXPECT_EQ(args.at(json.at("index").get<std::size_t>()), *error.word());
  }
}

std::string name_of(const testing::TestParamInfo<GoldenCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(golden, GoldenAsJson, testing::ValuesIn(golden_cases()), name_of);

}  // namespace
}  // namespace vorn
