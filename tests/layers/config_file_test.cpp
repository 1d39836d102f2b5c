// Config files: found where the declaration says, read below the command
// line and the environment, every value's place kept; the files that are
// refused, with their messages.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace {

// [config-tool]
constexpr cli::Choice methods[] = {{"GET", ""}, {"PUT", ""}};
// The option named here has to be one the root declares, as tool() does with "config". The object
// is at namespace scope because the help texts keep its address.
constexpr cli::ConfigFiles files{
    .option = "config", .env = "TOOL_CONFIG", .project_file = ".tool.toml", .user_file = "config.toml"};
constexpr cli::HelpTexts root_texts{.config_files = &files};

// One argument for each kind of value a file can set: a count, a flag, texts, whole and
// floating-point numbers, a choice and a list. The refusal cases quote these names, ranges and
// choices in their messages, so a change here changes them too.
cli::Command tool() {
  cli::Command root("tool");
  root.with_help_texts(root_texts);
  root.add_arg(cli::Arg::option("config", "PATH").with_kind(cli::ValueKind::Path));
  root.add_arg(cli::Arg::counter("verbose").with_short('v'));
  root.add_arg(cli::Arg::flag("color").with_negation("no-color").with_default("true"));
  root.add_arg(cli::Arg::option("name", "NAME").with_env("TOOL_NAME").with_default("anon"));
  cli::Command& get = root.add_subcommand("get");
  // The range takes in both ends: the tests read 0 from a file and have 11 refused with "at most
  // 10".
  get.add_arg(cli::Arg::option("retries", "N").with_kind(cli::ValueKind::U32).with_range(0, 10));
  get.add_arg(cli::Arg::option("timeout", "SECONDS").with_kind(cli::ValueKind::F64));
  get.add_arg(cli::Arg::option("method", "METHOD").with_choices(methods).with_default("GET"));
  get.add_arg(cli::Arg::option("header", "LINE").with_collect());
  // A positional cannot be set from a file: the key 'url' is refused as unknown in [get].
  get.add_arg(cli::Arg::positional("url", "URL"));
  // A second level of subcommands, so that a misplaced key can be traced to a nested table such as
  // [fleet.move].
  cli::Command& fleet = root.add_subcommand("fleet");
  fleet.add_subcommand("move").add_arg(cli::Arg::option("speed", "N").with_kind(cli::ValueKind::I64));
  return root;
}
// [config-tool]

// The variables a parse sees: none but those a test sets.
std::map<std::string, std::string>& variables() {
  // One map for the whole process, as lookup() is a plain function with nowhere else to keep it.
  // SetUp and TearDown clear it so that no variable passes from one test to the next.
  static std::map<std::string, std::string> set;
  return set;
}
// An unset variable is nullopt, which differs from one set to an empty string. Since the parse
// asks here, the variables of the machine that runs the tests do not reach it through this lookup.
std::optional<std::string> lookup(std::string_view name) {
  const auto it = variables().find(std::string(name));
  if (it == variables().end()) return std::nullopt;
  return it->second;
}

// Gives each test a folder of its own and an environment that points into it; write() puts files
// there and parse() reads them with the shared grammar.
class ConfigFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the clock together make the folder's name, so repeated or parallel runs
    // do not meet in one folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("config_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
    variables().clear();
    // HOME lies inside the test's folder, or a config file of the person running the tests could
    // change the results.
    variables()["HOME"] = (dir_ / "home").generic_string();
#ifdef _WIN32
    // Set to the same folder as the one below HOME elsewhere, so a test can write
    // home/.config/tool/config.toml on either system.
    variables()["APPDATA"] = (dir_ / "home" / ".config").generic_string();
#endif
  }
  void TearDown() override {
    variables().clear();
    std::filesystem::remove_all(dir_);
  }

  // Makes the folders on the way, so a name may hold a path such as "work/.tool.toml", and returns
  // the path in the form the tests pass on and expect back.
  std::string write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the line ends as the case wrote them, which the CRLF cases and the size
    // limit rely on. The stream is a temporary, so the file is flushed and closed before a parse
    // opens it.
    std::ofstream(path, std::ios::binary) << text;
    // With '/' on Windows too: a backslash in a response file escapes the next character.
    return path.generic_string();
  }

  // Puts the program name in front, so tests list only what follows it. The grammar is built on
  // the first call and shared by all later ones.
  static cli::Result<cli::Matches, cli::Error> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tool");
    cli::ParseOptions options;
    options.environment = lookup;
    static const cli::Command root = tool();
    return cli::parse(root, args, options);
  }

  std::filesystem::path dir_;
};

// Every value of the chosen subcommand's level as "id=value@source(place)".
template <class T>
std::string shown(cli::Matches& matches, std::string_view id) {
  // The source and the place are asked for before the value is taken, so the answer cannot depend
  // on what taking it does to the matches.
  const cli::ValueSource source = matches.source(id);
  const std::optional<std::string_view> origin = matches.origin(id);
  std::string text;
  if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    // Each item gets a comma, the last one too: "A: 1" and "B: 2" show as "A: 1,B: 2,".
    for (const std::string& value : matches.take_all(id).value_or(T{})) text += value + ",";
  } else if constexpr (std::is_same_v<T, bool>) {
    text = matches.take_one<bool>(id).value_or(false) ? "true" : "false";
  } else {
    const std::optional<T> value = matches.take_one<T>(id);
    // Without a value the text stays empty, so an argument that nothing has set shows as "@none".
    if (value) {
      if constexpr (std::is_same_v<T, std::string>) {
        text = *value;
      } else {
        // std::to_string writes a double with six decimals, which is why 2.5 is expected as
        // "2.500000".
        text = std::to_string(*value);
      }
    }
  }
  // The parentheses appear only where there is a place: "GET@default" has none, a value from a
  // file has path, line and column.
  return text + "@" + std::string(cli::to_string(source)) + (origin ? "(" + std::string(*origin) + ")" : "");
}

TEST_F(ConfigFiles, ValuesAndTheirPlaces) {
  const std::string file = write("a.toml",
                                 "verbose = 2\ncolor = false\nname = \"ann\"\n\n[get]\nretries = 4\ntimeout = 2.5\n"
                                 "method = \"PUT\"\nheader = [\"A: 1\", \"B: 2\"]\n");
  cli::Result<cli::Matches, cli::Error> matches = parse({"--config", file, "get", "u"});
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  EXPECT_EQ(shown<std::uint64_t>(*matches, "verbose"), "2@config file(" + file + ":1:1)");
  EXPECT_EQ(shown<bool>(*matches, "color"), "false@config file(" + file + ":2:1)");
  EXPECT_EQ(shown<std::string>(*matches, "name"), "ann@config file(" + file + ":3:1)");
  std::optional<cli::SubcommandMatch> get = matches->take_subcommand();
  ASSERT_TRUE(get.has_value());
  EXPECT_EQ(shown<std::uint32_t>(get->matches, "retries"), "4@config file(" + file + ":6:1)");
  EXPECT_EQ(shown<double>(get->matches, "timeout"), "2.500000@config file(" + file + ":7:1)");
  EXPECT_EQ(shown<std::string>(get->matches, "method"), "PUT@config file(" + file + ":8:1)");
  EXPECT_EQ(shown<std::vector<std::string>>(get->matches, "header"), "A: 1,B: 2,@config file(" + file + ":9:1)");
}

TEST_F(ConfigFiles, CommandLineThenEnvironmentThenNearerFileThenDefault) {
  // The two files overlap in retries only. Layers are merged value by value, not file by file:
  // retries comes from the named file as 2, while name still comes from the user's file.
  const std::string user = write("home/.config/tool/config.toml", "name = \"user\"\n[get]\nretries = 1\ntimeout = 9\n");
  const std::string named = write("named.toml", "[get]\nretries = 2\n");
  variables()["TOOL_CONFIG"] = named;
  cli::Result<cli::Matches, cli::Error> matches = parse({"get", "--timeout", "3", "u"});
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  // The user's file is reported with the system's separators, the named one just as the variable
  // spelled it, so only this path is converted.
  const std::string found = std::filesystem::path(user).make_preferred().string();  // the system's spelling
  EXPECT_EQ(shown<std::string>(*matches, "name"), "user@config file(" + found + ":1:1)");
  std::optional<cli::SubcommandMatch> get = matches->take_subcommand();
  EXPECT_EQ(shown<std::uint32_t>(get->matches, "retries"), "2@config file(" + named + ":2:1)");
  EXPECT_EQ(shown<double>(get->matches, "timeout"), "3.000000@command line");
  EXPECT_EQ(shown<std::string>(get->matches, "method"), "GET@default");

  // TOOL_CONFIG and the user's file are still in place, so "env" has to win over the "user" in
  // that file; the next parse then puts the command line above both.
  variables()["TOOL_NAME"] = "env";
  matches = parse({"get", "u"});
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  EXPECT_EQ(shown<std::string>(*matches, "name"), "env@environment");
  matches = parse({"--name", "typed", "get", "u"});
  ASSERT_TRUE(matches.has_value());
  EXPECT_EQ(shown<std::string>(*matches, "name"), "typed@command line");
}

TEST_F(ConfigFiles, XdgConfigHomeFirstAndTheProjectFileAbove) {
  // This file must lose to the one in the XDG folder. As name comes from the project file in any
  // case, it is the place of verbose that shows which user file was read.
  write("home/.config/tool/config.toml", "name = \"home\"\n");
  const std::string xdg = write("xdg/tool/config.toml", "name = \"xdg\"\nverbose = 1\n");
#ifdef _WIN32
  variables()["APPDATA"] = (dir_ / "xdg").generic_string();
#else
  variables()["XDG_CONFIG_HOME"] = (dir_ / "xdg").generic_string();
#endif
  const std::string project = write("work/.tool.toml", "name = \"project\"\n");
  // The parse starts two folders below the project file, so it is found only if the folders above
  // are searched as well.
  std::filesystem::create_directories(dir_ / "work" / "deep" / "er");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_ / "work" / "deep" / "er");
  cli::Result<cli::Matches, cli::Error> matches = parse({});
  // The working directory belongs to the whole process. It is put back before the first assertion,
  // as a failed ASSERT leaves the function at once and TearDown then removes the folder.
  std::filesystem::current_path(before);
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  // Found from the working directory: in the system's own spelling.
  const std::string found = std::filesystem::path(project).make_preferred().string();
  EXPECT_EQ(shown<std::string>(*matches, "name"), "project@config file(" + found + ":1:1)");
  EXPECT_EQ(shown<std::uint64_t>(*matches, "verbose"),
            "1@config file(" + std::filesystem::path(xdg).make_preferred().string() + ":2:1)");
}

TEST_F(ConfigFiles, FilesThatRead) {
  struct Case {
    std::string name;
    std::string text;
    std::string retries;  // get's, as shown
  };
  const Case cases[] = {
      {"crlf.toml", "[get]\r\nretries = 5\r\n", "5@config file({}:2:1)"},
      {"bom.toml", "\xEF\xBB\xBF[get]\nretries = 6\n", "6@config file({}:2:1)"},
      {"inline.toml", "get = { retries = 8 }\n", "8@config file({}:1:9)"},
      {"comments.toml", "# none\n[get] # the get table\nretries = 0 # at least\n", "0@config file({}:3:1)"},
      {"empty.toml", "", "@none"},
      // Past ASCII in strings of every kind and in comments.
      {"unicode.toml",
       "# d\xc3\xa9j\xc3\xa0\nname = \"caf\xc3\xa9\" # \xe2\x86\x92\n[get]\nmethod = 'PUT' # \xc3\xa9\n"
       "header = [\"\xc3\xa9\", '\xc3\xa9', \"\"\"\xc3\xa9\n\xc3\xa9\"\"\", '\'\'\xc3\xa9\'\'']\nretries = 2\n",
       "2@config file({}:7:1)"},
      {"a.json", "{\"get\": {\"retries\": 9}}", "9@config file({}:1:10)"},
      {"b.json", "\xEF\xBB\xBF{\r\n  \"get\": {\r\n    \"retries\": 3\r\n  }\r\n}\r\n", "3@config file({}:3:5)"},
      {"empty.json", "{}", "@none"},
  };
  for (const Case& c : cases) {
    const std::string file = write(c.name, c.text);
    cli::Result<cli::Matches, cli::Error> matches = parse({"--config", file, "get", "u"});
    ASSERT_TRUE(matches.has_value()) << c.name << ": " << matches.error().message();
    std::optional<cli::SubcommandMatch> get = matches->take_subcommand();
    std::string expected = c.retries;
    // The empty files expect "@none", which has no "{}" to replace.
    if (const std::size_t at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, file);
    EXPECT_EQ(shown<std::uint32_t>(get->matches, "retries"), expected) << c.name;
  }
}

TEST_F(ConfigFiles, FilesRefusedWithTheirMessages) {
  struct Case {
    std::string name;  // empty: the folder itself
    std::string text;
    std::string message;  // "{}" stands for the file's path
    // The default lets a case leave the tip out, which then means that the error must have none.
    std::string tip = {};
  };
  // [config-refusals]
  const Case cases[] = {
      {"unknown.toml", "verbos = 1\n", "{}:1:1: unknown key 'verbos' in the top level",
       "a similar key exists: 'verbose'"},
      {"first_in_file.toml", "verbos = 1\nalpha = 2\n", "{}:1:1: unknown key 'verbos' in the top level",
       "a similar key exists: 'verbose'"},
      {"unknown_in_table.toml", "[get]\nretris = 1\n", "{}:2:1: unknown key 'retris' in [get]",
       "a similar key exists: 'retries'"},
      {"unknown_table.toml", "[gett]\nretries = 1\n", "{}:1:2: unknown key 'gett' in the top level",
       "a similar key exists: 'get'"},
      {"other_table.toml", "retries = 1\n",
       "{}:1:1: the key 'retries' is not one of the top level: it belongs in [get]"},
      {"nested_other.toml", "[fleet]\nspeed = 1\n",
       "{}:2:1: the key 'speed' is not one of [fleet]: it belongs in [fleet.move]"},
      {"not_a_table.toml", "get = 1\n", "{}:1:1: 'get' is a subcommand: its settings go in the table [get]"},
      {"config_key.toml", "config = \"other.toml\"\n", "{}:1:1: 'config' cannot be set in a config file"},
      {"range.toml", "[get]\nretries = 11\n",
       "{}:2:11: invalid value '11' for '--retries <N>': the number is too large (at most 10)"},
      {"negative.toml", "[get]\nretries = -1\n",
       "{}:2:11: invalid value '-1' for '--retries <N>': expected a whole number in decimal digits"},
      {"choice.toml", "[get]\nmethod = \"PUTT\"\n",
       "{}:2:10: invalid value 'PUTT' for '--method <METHOD>': expected one of GET, PUT",
       "a similar value exists: 'PUT'"},
      {"flag_type.toml", "color = \"no\"\n", "{}:1:9: 'color' takes a boolean, not a string"},
      {"count_type.toml", "verbose = true\n", "{}:1:11: 'verbose' takes an integer (how many times), not a boolean"},
      {"number_type.toml", "[get]\nretries = 1.5\n",
       "{}:2:11: 'retries' takes an integer, not a floating-point number"},
      {"number_string.toml", "[get]\nretries = \"7\"\n", "{}:2:11: 'retries' takes an integer, not a string"},
      {"text_type.toml", "name = 3\n", "{}:1:8: 'name' takes a string, not an integer"},
      {"list_type.toml", "[get]\nheader = \"A: 1\"\n", "{}:2:10: 'header' takes an array of strings, not a string"},
      {"list_item.toml", "[get]\nheader = [\"A\", 2]\n", "{}:2:16: 'header' takes an array of strings, not an integer"},
      {"date.toml", "name = 1979-05-27\n", "{}:1:8: 'name' takes a string, not a date, a time or a null"},
      {"positional.toml", "[get]\nurl = \"x\"\n", "{}:2:1: unknown key 'url' in [get]"},
      {"syntax.toml", "[get\nretries = 1\n", "{}:1:5: Error while parsing table header: expected ']', saw '\\n'"},
      {"syntax.json", "{\"get\": }", "{}:1:9: not a JSON value"},
      {"not_object.json", "[1]", "{}:1:1: a config file holds one JSON object"},
      {"unknown.json", "{\"get\": {\"retry\": 1}}", "{}:1:10: unknown key 'retry' in [get]",
       "a similar key exists: 'retries'"},
      // A key's place, not that of an earlier string of the same text.
      {"key_after_its_text.json", "{\"name\": \"verbose\", \"verbose\": \"x\"}",
       "{}:1:21: 'verbose' takes an integer (how many times), not a string"},
      // Past ASCII outside a string or a comment: no key or value of TOML has it there.
      {"non_ascii_key.toml", "[get]\nretri\xc3\xa9s = 1\n",
       "{}:2:6: a character past ASCII outside a string or a comment"},
      {"non_ascii_after_value.toml", "[get]\nretries = 1\xc3\xa9\n",
       "{}:2:12: a character past ASCII outside a string or a comment"},
      {"non_ascii_escaped.toml", "name = \"\"\"a\\\xc3\xa9\"\"\"\n",
       "{}:1:13: a character past ASCII outside a string or a comment"},
      {"not_utf8.toml", "name = \"caf\xE9\"\n", "cannot read the config file '{}': it is not UTF-8"},
      {"large.toml", "# " + std::string(cli::max_config_file_size, 'x') + "\n",
       "cannot read the config file '{}': it is larger than 1048576 bytes"},
      {"", "", "cannot read the config file '{}': it is a directory"},
  };
  // [config-refusals]
  for (const Case& c : cases) {
    // The large file is a comment of "# ", the limit's number of characters and a line end, so it
    // is three bytes over.
    const std::string file = c.name.empty() ? dir_.generic_string() : write(c.name, c.text);
    const cli::Result<cli::Matches, cli::Error> matches = parse({"--config", file, "get", "u"});
    ASSERT_FALSE(matches.has_value()) << c.name;
    std::string expected = c.message;
    // Each message has to contain "{}": without it find gives npos and replace throws.
    expected.replace(expected.find("{}"), 2, file);
    EXPECT_EQ(matches.error().message(), expected) << c.name;
    EXPECT_EQ(matches.error().tip().value_or(""), c.tip) << c.name;
  }
}

TEST_F(ConfigFiles, ARequiredArgumentMetAndAConditionalDefaultHeld) {
  // Reads as: level is 1 when mode is "fast". Like the help texts below it is static, so it stays
  // valid for as long as the grammar refers to it.
  static constexpr cli::ConditionalDefault when_fast[] = {{"mode", "fast", "1"}};
  static constexpr cli::HelpTexts texts{.config_files = &files};
  // A grammar of its own, since a required option in tool() would make the other tests' parses
  // fail.
  cli::Command root("tool");
  root.with_help_texts(texts);
  root.add_arg(cli::Arg::option("config", "PATH"));
  root.add_arg(cli::Arg::option("token", "TOKEN").with_required());
  root.add_arg(cli::Arg::option("mode", "MODE").with_default("slow"));
  root.add_arg(cli::Arg::option("level", "N").with_kind(cli::ValueKind::U32).with_defaults_if(when_fast));
  cli::ParseOptions options;
  options.environment = lookup;
  // Every run writes c.toml anew, so only the text passed in decides the outcome.
  const auto run = [&](const std::string& text) {
    const std::string file = write("c.toml", text);
    const std::vector<std::string> args = {"tool", "--config", file};
    return cli::parse(root, args, options);
  };
  cli::Result<cli::Matches, cli::Error> fast = run("token = \"t\"\nmode = \"fast\"\n");
  ASSERT_TRUE(fast.has_value()) << fast.error().message();
  EXPECT_EQ(fast->take_one<std::string>("token"), "t");
  // The condition is met by a mode that came from the file, so conditional defaults are settled
  // after the file is read. The level itself still counts as a default, as no file gave it.
  EXPECT_EQ(fast->source("level"), cli::ValueSource::Default);
  EXPECT_EQ(fast->source("mode"), cli::ValueSource::ConfigFile);
  EXPECT_EQ(fast->take_one<std::uint32_t>("level"), 1U);
  cli::Result<cli::Matches, cli::Error> slow = run("token = \"t\"\n");
  ASSERT_TRUE(slow.has_value());
  // Here mode falls back to "slow", the condition fails and level has no plain default, so it
  // stays without a value.
  EXPECT_FALSE(slow->take_one<std::uint32_t>("level").has_value());
  EXPECT_FALSE(run("mode = \"fast\"\n").has_value());  // the token is still required
}

TEST_F(ConfigFiles, AMissingFileIsAnErrorOnlyWhereNamed) {
  const std::string missing = (dir_ / "missing.toml").generic_string();
  cli::Result<cli::Matches, cli::Error> named = parse({"--config", missing});
  ASSERT_FALSE(named.has_value());
  EXPECT_EQ(named.error().message(), "cannot read the config file '" + missing + "': No such file or directory");
  EXPECT_NE(named.error().text().find("Usage: tool"), std::string::npos) << named.error().text();
  // Naming the file through the variable counts as much as the option does: a missing one is an
  // error again.
  variables()["TOOL_CONFIG"] = missing;
  EXPECT_FALSE(parse({}).has_value());
  // Without this the last parse would still fail over the file the variable names.
  variables().erase("TOOL_CONFIG");
  variables()["XDG_CONFIG_HOME"] = (dir_ / "none").generic_string();
  EXPECT_TRUE(parse({}).has_value());  // nothing in the user's folder, no project file
}

}  // namespace
