#include "frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace cli_parse {
namespace {

// GTEST_FAIL returns from its function without a value, so it needs a void one. This wrapper lets
// parse_command report and then return nullopt.
void report_failure(const std::string& message) { GTEST_FAIL() << message; }

}  // namespace

std::optional<vorn::Commands> parse_command(Args args) {
  const std::vector<std::string> argv(args.begin(), args.end());
  auto parsed = vorn::try_parse_cli(argv);
  if (!parsed) {
    report_failure("try_parse_cli returned an error: " + parsed.error().debug_text());
    return std::nullopt;
  }
  if (!parsed->command) {
    report_failure("cli.command is absent, but a present value was required");
    return std::nullopt;
  }
  return std::move(parsed->command);
}

void report_wrong_variant(std::string_view message, const vorn::Commands& found) {
  report_failure(std::string(message) + vorn::debug_text(found));
}

void expect_pattern(Args args, const vorn::Commands& expected) {
  const std::optional<vorn::Commands> command = parse_command(args);
  // An empty command was already reported by parse_command, so it is not reported twice.
  if (command && *command != expected) {
    report_failure("assertion failed: command matches Commands::" + vorn::debug_text(expected));
  }
}

}  // namespace cli_parse
