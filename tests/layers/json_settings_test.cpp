// The settings faces: every value with its source, and the config file
// written from them, which reads back to the same values (a property test
// over random command lines).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/base/text/shortest_decimal.hpp"
#include "cli/cli.hpp"

namespace {

// Checks that the settings of a parsed command line are reported with their sources and survive a
// trip through a config file. random_line() makes a command line, cli::settings_config_file writes
// its values out, and a second parse reads that file through `--config`; settings() turns each
// parse into JSON so that the two can be compared entry by entry. A fixed example then pins the
// text form exactly.
constexpr cli::Choice modes[] = {{"fast", ""}, {"slow", ""}};
// Names the option whose value is the config file to read; tool() has to declare an option with
// this same id.
constexpr cli::ConfigFiles files{.option = "config"};
constexpr cli::HelpTexts texts{.config_files = &files};

cli::Command tool() {
  cli::Command root("tool");
  root.with_help_texts(texts);
  root.add_arg(cli::Arg::option("config", "PATH"));
  root.add_arg(cli::Arg::counter("verbose"));
  // On by default, so that `--no-color` is a real change which the written file has to carry as
  // false.
  root.add_arg(cli::Arg::flag("color").with_negation("no-color").with_default("true"));
  root.add_arg(cli::Arg::option("name", "NAME").with_default("anon"));
  cli::Command& run = root.add_subcommand("run");
  run.add_arg(cli::Arg::option("jobs", "N").with_kind(cli::ValueKind::U32).with_range(1, 64));
  run.add_arg(cli::Arg::option("offset", "N").with_kind(cli::ValueKind::I64));
  run.add_arg(cli::Arg::option("ratio", "X").with_kind(cli::ValueKind::F64));
  run.add_arg(cli::Arg::option("mode", "MODE").with_choices(modes));
  run.add_arg(cli::Arg::option("tag", "TAG").with_collect());
  run.add_arg(cli::Arg::option("out", "FILE").with_kind(cli::ValueKind::Path));
  run.add_arg(cli::Arg::flag("dry"));
  // Required, so each line parsed with `run` has to end with a script, the one that reads the
  // config file back included.
  run.add_arg(cli::Arg::positional("script", "SCRIPT").with_required());
  return root;
}

std::string random_text(std::mt19937& random) {
  // Mostly pieces that a quoted string in the file has to escape or keep intact: quotes,
  // backslashes, control characters, multi-byte characters and text that looks like an option or
  // an escape.
  static const std::vector<std::string> pieces = {"a",  "Z",    " ",    "\"", "\\",   "'", "#", "=",   "[",       "]",
                                                  "\t", "\x01", "\x7F", "é",  "日本", "😀", "-", "--x", "\\u0041", "."};
  std::string text;
  // Between 0 and 5 pieces, so an empty value is tried as well.
  const std::size_t length = random() % 6;
  for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
  return text;
}

// A random command line of `tool`, every value attached ("--name=-x") so that any text reads as a value.
std::vector<std::string> random_line(std::mt19937& random) {
  std::vector<std::string> line = {"tool"};
  // The bound is drawn once, in the initializer, giving 0 to 3 repeats; drawing it in the
  // condition would change it on each pass.
  for (std::size_t i = random() % 4; i > 0; --i) line.emplace_back("--verbose");
  if (random() % 2 == 0) line.emplace_back(random() % 2 == 0 ? "--color" : "--no-color");
  if (random() % 2 == 0) line.push_back("--name=" + random_text(random));
  line.emplace_back("run");
  // 1 + (0 to 63) stays within the range 1 to 64 declared for `jobs`, so the line always parses.
  if (random() % 2 == 0) line.push_back("--jobs=" + std::to_string(1 + random() % 64));
  // The generator yields 0 to 4294967295, and subtracting 2147483648 gives -2147483648 to
  // 2147483647, so negative numbers are covered too. The cast to 64 bits comes first, which keeps
  // the subtraction signed.
  if (random() % 2 == 0)
    line.push_back("--offset=" + std::to_string(static_cast<std::int64_t>(random()) - (1LL << 31)));
  if (random() % 2 == 0) {
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    // Dividing by 1 to 1000 gives values with long fractions, which the file has to keep to the
    // last digit for the comparison to hold.
    line.push_back("--ratio=" + cli::shortest_decimal(real(random) / static_cast<double>(1 + random() % 1000)));
  }
  if (random() % 2 == 0) line.push_back(std::string("--mode=") + (random() % 2 == 0 ? "fast" : "slow"));
  for (std::size_t i = random() % 3; i > 0; --i) line.push_back("--tag=" + random_text(random));
  // The final `x` keeps the path from being empty when random_text() returns nothing.
  if (random() % 2 == 0) line.push_back("--out=" + random_text(random) + "x");
  if (random() % 2 == 0) line.emplace_back("--dry");
  line.emplace_back("main");
  return line;
}

nlohmann::json settings(const cli::Command& root, const std::vector<std::string>& line) {
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, line);
  EXPECT_TRUE(matches.has_value()) << (matches ? "" : matches.error().message());
  // A failed parse gives a null value, whose size is 0, so the caller's size check fails instead
  // of reading an error as matches.
  if (!matches) return {};
  return nlohmann::json::parse(cli::settings_json(root, *matches))["settings"];
}

TEST(SettingsConfigFile, ReadsBackToTheSameValues) {
  const cli::Command root = tool();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("settings_round_trip_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".toml");
  std::mt19937 random(20270103);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
  for (int round = 0; round < 300; ++round) {
    const std::vector<std::string> line = random_line(random);
    cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, line);
    ASSERT_TRUE(matches.has_value()) << matches.error().message();
    // The last argument alternates between true and false, so both ways of writing the file have
    // to read back to the same values.
    const std::string written = cli::settings_config_file(root, *matches, round % 2 == 0);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the parse below opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << written;
    const nlohmann::json before = settings(root, line);
    // `--config` stands before `run` because it belongs to the root. Apart from the script, the
    // values can now come only from the file or from defaults.
    const nlohmann::json after = settings(root, {"tool", "--config", file.generic_string(), "run", "main"});
    ASSERT_EQ(before.size(), after.size());
    // Entries are paired by index, which relies on both lists having the same order; the size
    // check above keeps after[i] in range.
    for (std::size_t i = 0; i < before.size(); ++i) {
      // The path is given only on the second line, so this entry differs by design.
      if (before[i]["id"] == "config") continue;
      EXPECT_EQ(before[i]["value"], after[i]["value"]) << before[i]["id"] << " of\n" << written;
      // What was typed the first time has to come from the file the second time. The script is
      // typed on both lines, so its source stays the command line.
      if (before[i]["source"] == "command line" && before[i]["id"] != "script") {
        EXPECT_EQ(after[i]["source"], "config file") << before[i]["id"] << " of\n" << written;
      }
    }
  }
  std::filesystem::remove(file);
}

TEST(SettingsText, EachValueWithItsSource) {
  const cli::Command root = tool();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("settings_text_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".toml");
  std::ofstream(file, std::ios::binary) << "name = \"from file\"\n[run]\ntag = [\"a\", \"b\"]\n";
  const std::vector<std::string> line = {"tool", "--config", file.generic_string(), "run", "--jobs", "3", "main"};
  cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, line);
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  const std::string at = file.generic_string();
  // Entries follow the order of declaration, the root's first, then those of the subcommand
  // prefixed with `run.`. An untouched counter or flag shows its default, 0 or false, while an
  // option with neither value nor default shows (none).
  EXPECT_EQ(cli::settings_text(root, *matches), "config = \"" + at +
                                                    "\"  # command line\n"
                                                    "verbose = 0  # default\n"
                                                    "color = true  # default\n"
                                                    "name = \"from file\"  # config file (" +
                                                    at +
                                                    ":1:1)\n"
                                                    "run.jobs = 3  # command line\n"
                                                    "run.offset = (none)  # none\n"
                                                    "run.ratio = (none)  # none\n"
                                                    "run.mode = (none)  # none\n"
                                                    "run.tag = [\"a\", \"b\"]  # config file (" +
                                                    at +
                                                    ":3:1)\n"
                                                    "run.out = (none)  # none\n"
                                                    "run.dry = false  # default\n"
                                                    "run.script = \"main\"  # command line\n");
  std::filesystem::remove(file);
}

}  // namespace
