// The help, usage, version and error texts of the vorn command line, byte for
// byte against the files in tests/golden/, and the rule that no error ever
// suggests a hidden subcommand or alias.
//
// Each case's parameter prints as the command line it runs; scripts/update-goldens
// reads those lines from --gtest_list_tests to regenerate the files from the
// built front end, so this table is the only list of golden command lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/declare/command.hpp"
#include "golden_cases.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace vorn {
namespace {

// `vorn poll --help`, with each word that a shell would not take as it is in
// bash's $'...' quoting, so that the line can be pasted or eval'd.
std::string shell_word(const std::string& word) {
  const bool plain = !word.empty() && std::ranges::all_of(word, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./:=+,").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string out = "$'";
  for (char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[byte >> 4U];
      out += hex[byte & 0xFU];
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string command_line(const std::vector<std::string>& args) {
  std::string line(tool_name);
  for (const std::string& arg : args) line += ' ' + shell_word(arg);
  return line;
}

}  // namespace

// The form scripts/update-goldens reads: "[width N: ]vorn <words>". In the
// namespace of GoldenCase, where GoogleTest looks for it.
void PrintTo(const GoldenCase& golden, std::ostream* out) {
  if (golden.width != 0) *out << "width " << golden.width << ": ";
  *out << command_line(golden.args);
}

namespace {

std::filesystem::path golden_dir() {
  // Next to this file's directory; a relative __FILE__ leaves the test's working directory (tests/).
  const std::filesystem::path source(__FILE__);
  if (source.is_absolute()) return source.parent_path().parent_path() / "golden";
  return "golden";
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr std::string_view regenerate_command =
    "If the new text is intended, regenerate the files with scripts/update-goldens <build-dir> and review the diff.";

class HelpAndErrorText : public testing::TestWithParam<GoldenCase> {};

TEST_P(HelpAndErrorText, MatchesGoldenFile) {
  const GoldenCase& golden = GetParam();
  const std::filesystem::path file = golden_dir() / (golden.name + ".txt");
  const auto result = try_parse_cli(argv_of(golden.args), cli::RenderOptions{.width = golden.width});
  ASSERT_FALSE(result.has_value()) << command_line(golden.args) << " parsed, but every golden case shows a text";

  const std::optional<std::string> expected = read_file(file);
  ASSERT_TRUE(expected.has_value()) << "missing golden file " << file << " for `" << command_line(golden.args) << "`. "
                                    << regenerate_command;
  EXPECT_EQ(*expected, result.error().text())
      << file << " differs from the output of `" << command_line(golden.args) << "`. " << regenerate_command;
}

std::string name_of(const testing::TestParamInfo<GoldenCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(golden, HelpAndErrorText, testing::ValuesIn(golden_cases()), name_of);

// A file that no case produces would never be checked again.
TEST(golden_files, EveryFileBelongsToACase) {
  std::set<std::string> names;
  for (const GoldenCase& golden : golden_cases()) names.insert(golden.name + ".txt");
  ASSERT_TRUE(std::filesystem::is_directory(golden_dir())) << golden_dir();
  for (const auto& entry : std::filesystem::directory_iterator(golden_dir())) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".txt") continue;
    EXPECT_TRUE(names.contains(file)) << entry.path() << " belongs to no case in " << __FILE__
                                      << "; remove it or add its command line";
  }
}

// A near miss of a hidden subcommand name or alias, typed at the level that holds it.
struct NearMiss {
  std::string label;              // for the test name
  std::vector<std::string> path;  // subcommands before the typed word
  std::string hidden;             // the name the user was near
  std::string typed;
};

void PrintTo(const NearMiss& miss, std::ostream* out) {
  std::vector<std::string> args = miss.path;
  args.push_back(miss.typed);
  *out << command_line(args) << " (near " << miss.hidden << ")";
}

std::vector<std::string> typos_of(const std::string& name) {
  std::vector<std::string> typos;
  if (name.size() > 2) typos.push_back(name.substr(0, name.size() - 1));  // last letter dropped
  if (name.size() > 3 && name[1] != name[2]) {                            // two letters swapped
    std::string swapped = name;
    std::swap(swapped[1], swapped[2]);
    typos.push_back(swapped);
  }
  return typos;
}

// Test names take letters, digits and underscores only.
std::string test_label(std::string text) {
  for (char& c : text) {
    if (c == '-') c = '_';
  }
  return text;
}

void collect_near_misses(const cli::Command& command, const std::vector<std::string>& path,
                         std::vector<NearMiss>& misses) {
  for (const cli::Command& sub : command.subcommands()) {
    std::vector<std::string> hidden_names;
    if (sub.is_hidden()) hidden_names.emplace_back(sub.name());
    for (std::string_view alias : sub.aliases()) hidden_names.emplace_back(alias);  // aliases are never shown
    for (const std::string& hidden : hidden_names) {
      std::size_t kind = 0;
      for (const std::string& typed : typos_of(hidden)) {
        std::string prefix;
        for (const std::string& word : path) prefix += word + "_";
        misses.push_back({test_label(prefix + hidden + (kind++ == 0 ? "_dropped" : "_swapped")), path, hidden, typed});
      }
    }
    if (sub.has_subcommands()) {
      std::vector<std::string> deeper = path;
      deeper.emplace_back(sub.name());
      collect_near_misses(sub, deeper, misses);
    }
  }
}

std::vector<NearMiss> near_misses_of_hidden_names() {
  const cli::Command root = build_root_command();
  std::vector<NearMiss> misses;
  collect_near_misses(root, {}, misses);
  return misses;
}

const cli::Command& command_at(const cli::Command& root, const std::vector<std::string>& path) {
  const cli::Command* command = &root;
  for (const std::string& word : path) command = command->find_subcommand(word);
  return *command;
}

class HiddenNames : public testing::TestWithParam<NearMiss> {};

TEST_P(HiddenNames, AreNeverSuggested) {
  const NearMiss& miss = GetParam();
  const cli::Command root = build_root_command();
  const cli::Command& level = command_at(root, miss.path);

  std::vector<std::string_view> visible{"help"};
  std::vector<std::string_view> every{"help"};
  for (const cli::Command& sub : level.subcommands()) {
    if (!sub.is_hidden()) visible.push_back(sub.name());
    every.push_back(sub.name());
    every.insert(every.end(), sub.aliases().begin(), sub.aliases().end());
  }
  // Only a word that would be matched to the hidden name if hidden names were candidates proves anything.
  ASSERT_EQ(cli::closest_match(miss.typed, every), std::optional<std::string_view>(miss.hidden));

  std::vector<std::string> direct = miss.path;
  direct.push_back(miss.typed);
  std::vector<std::string> through_help{"help"};
  through_help.insert(through_help.end(), direct.begin(), direct.end());
  for (const std::vector<std::string>& args : {direct, through_help}) {
    SCOPED_TRACE(command_line(args));
    const auto result = try_parse_cli(argv_of(args));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind(), cli::ErrorKind::UnknownSubcommand);
    EXPECT_EQ(result.error().text().find(cli::quoted(miss.hidden)), std::string::npos) << result.error().text();
    if (const auto& tip = result.error().tip()) {
      const bool names_visible = std::ranges::any_of(
          visible, [&](std::string_view name) { return *tip == "a similar subcommand exists: " + cli::quoted(name); });
      EXPECT_TRUE(names_visible) << *tip;
    }
  }
}

std::string label_of(const testing::TestParamInfo<NearMiss>& param) { return param.param.label; }

INSTANTIATE_TEST_SUITE_P(golden, HiddenNames, testing::ValuesIn(near_misses_of_hidden_names()), label_of);

}  // namespace
}  // namespace vorn
