// VORN_DESCRIBE and VORN_CALL from the engine's side: the grammar
// description of every command names all that the tree declares and nothing
// hidden, and a tool call gives the record of the command line it stands for.

#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using nlohmann::json;

// Compares the JSON description of one command with the tree itself, then calls itself for the
// visible subcommands. `path` holds the names from the program down to `command`, so it is never
// empty and its size less one is the command's depth. It holds views, so the tree must outlive the
// walk.
void check_description(const cli::Command& command, std::vector<std::string_view>& path) {
  // The traces nest with the recursion, so a failure deep in the tree also lists the paths of the
  // commands above it.
  SCOPED_TRACE(json(path).dump());
  const json described = json::parse(cli::grammar_json(command, path, path.size() - 1));
  EXPECT_EQ(described.at("path"), json(path));
  // Sets make the order of the arguments irrelevant. Equality works both ways: an argument left
  // out of the description fails, and so does one the command does not declare.
  std::set<std::string> ids;
  for (const json& argument : described.at("arguments")) ids.insert(argument.at("id").get<std::string>());
  std::set<std::string> declared;
  for (const cli::Arg& arg : command.args()) declared.insert(std::string(arg.id));
  EXPECT_EQ(ids, declared);
  std::set<std::string> listed;
  for (const json& sub : described.at("subcommands")) listed.insert(sub.at("name").get<std::string>());
  // Hidden names are left out of this side only, so a hidden subcommand that the description lists
  // makes the two sets differ.
  std::set<std::string> visible;
  for (const cli::Command& sub : command.subcommands()) {
    if (!sub.is_hidden()) visible.insert(std::string(sub.name()));
  }
  EXPECT_EQ(listed, visible);
  // Asked for at the same depth that grammar_json was given. An entry the command lacks must be
  // written as null: `at` throws when the member is absent altogether.
  const cli::BuiltInEntries entries = cli::built_in_entries(command, path.size() - 1);
  const json& built_in = described.at("built_in");
  EXPECT_EQ(!built_in.at("help_option").is_null(), entries.help_option);
  EXPECT_EQ(!built_in.at("version_option").is_null(), entries.version_option);
  EXPECT_EQ(!built_in.at("help_subcommand").is_null(), entries.help_subcommand);
  for (const cli::Command& sub : command.subcommands()) {
    if (sub.is_hidden()) continue;
    // The path is shared by the whole walk: each name is pushed for its own subtree and popped
    // after it, so the next sibling starts from the parent's path again.
    path.push_back(sub.name());
    check_description(sub, path);
    path.pop_back();
  }
}

TEST(Describe, EveryCommandNamesEveryArgumentAndVisibleSubcommandOnly) {
  const cli::Command root = vorn::build_root_command();
  std::vector<std::string_view> path{vorn::tool_name};
  check_description(root, path);
  // The walk above passes over hidden commands and so never sees one described on its own. This
  // searches the text written for the root, nested descriptions included, for the path of such a
  // command.
  const std::string whole = cli::grammar_json(root, path, 0);
  for (const cli::Command& sub : root.subcommands()) {
    if (sub.is_hidden()) {
      // For a hidden subcommand `x` this is `"path":["vorn","x`, left open at the end so that it
      // also finds the paths of commands below it. It must follow the spacing grammar_json writes,
      // because a search that finds nothing counts as a pass.
      const std::string hidden_path =
          R"("path":[")" + std::string(vorn::tool_name) + R"(",")" + std::string(sub.name());
      EXPECT_EQ(whole.find(hidden_path), std::string::npos) << sub.name();
    }
  }
}

// Turns the text of a call into the command line it stands for. ASSERT macros cannot be used in a
// function that returns a value, so a failure is recorded with EXPECT and an empty command line
// goes back to the caller. The streamed error() is evaluated only when the check fails.
std::vector<std::string> call_argv(std::string_view call) {
  const auto read = cli::read_json(call);
  EXPECT_TRUE(read.has_value()) << read.error();
  if (!read) return {};
  const auto argv = cli::to_argv(vorn::build_root_command(), vorn::tool_name, *read);
  EXPECT_TRUE(argv.has_value()) << argv.error().error.message();
  return argv ? *argv : std::vector<std::string>{};
}

// Parses both the call and a command line written by hand and compares the records, not the words.
// The words made from a call may therefore differ in order or spelling from those listed here.
TEST(ToolCall, GivesTheRecordOfTheCommandLineItStandsFor) {
  struct Case {
    std::string_view call;
    std::vector<std::string> command_line;
  };
  // A value with a leading dash must not be read as an option, hence `--` or `=` in the lines
  // beside such calls. A flag given as false stands for leaving it out, and an unknown member
  // beside "arguments" changes nothing. A number counts by its value, not its spelling: 1000e-3 is
  // 1000 / 1000 = 1, a whole number.
  const Case cases[] = {
      {R"({"tool":"send","arguments":{"target":"bob"}})", {"vorn", "send", "bob"}},
      {R"({"tool":"send","arguments":{"target":"-bob","from":"me","reply_to":"-x","deferred":true}})",
       {"vorn", "send", "--deferred", "--reply-to=-x", "--", "-bob", "me"}},
      {R"({"tool":"send","arguments":{"target":"bob","deferred":false}})", {"vorn", "send", "bob"}},
      {R"({"tool":"poll","arguments":{"id":"me","timeout":9007199254740991,"once":true}})",
       {"vorn", "poll", "me", "--timeout", "9007199254740991", "--once"}},
      {R"({"tool":"live_start","arguments":{"id":"ag","period":5}})", {"vorn", "live", "start", "ag", "--period", "5"}},
      {R"({"tool":"live_amend-signoff","arguments":{"self_id":"d","message":["a","--b","c d"]}})",
       {"vorn", "live", "amend-signoff", "d", "--", "a", "--b", "c d"}},
      {R"({"tool":"live_signoff","arguments":{"id":"d","message":"-5"}})", {"vorn", "live", "signoff", "d", "-m=-5"}},
      {R"({"tool":"list","arguments":{"all":true}})", {"vorn", "list", "--all"}},
      {R"({"tool":"whoami"})", {"vorn", "whoami"}},
      {R"({"tool":"doctor","arguments":{}})", {"vorn", "doctor"}},
      {R"({"tool":"send","extra":1,"arguments":{"target":"bob"}})", {"vorn", "send", "bob"}},
      // As agent frameworks write a call: "name", an "id" beside, the arguments as a string.
      {R"({"id":"call_1","name":"send","arguments":"{\"target\":\"bob\",\"deferred\":true}"})",
       {"vorn", "send", "--deferred", "bob"}},
      {R"({"name":"whoami","arguments":null})", {"vorn", "whoami"}},
      {R"({"name":"list","arguments":"{}"})", {"vorn", "list"}},
      // Whole numbers in any JSON form.
      {R"({"tool":"live_pulse-wait","arguments":{"seconds":5.0}})", {"vorn", "live", "pulse-wait", "5"}},
      {R"({"tool":"live_pulse-wait","arguments":{"seconds":-0}})", {"vorn", "live", "pulse-wait", "0"}},
      {R"({"tool":"live_pulse-wait","arguments":{"seconds":1e15}})",
       {"vorn", "live", "pulse-wait", "1000000000000000"}},
      {R"({"tool":"poll","arguments":{"id":"me","timeout":1000e-3}})", {"vorn", "poll", "me", "--timeout", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const auto from_call = vorn::try_parse_cli(call_argv(c.call));
    const auto from_line = vorn::try_parse_cli(c.command_line);
    // The line written by hand is the yardstick, so it is checked first: a mistake in the case
    // itself shows up as such and not as a fault of the call.
    ASSERT_TRUE(from_line.has_value()) << from_line.error().debug_text();
    ASSERT_TRUE(from_call.has_value()) << from_call.error().debug_text();
    EXPECT_EQ(*from_call, *from_line) << vorn::json_text(*from_call) << "\n" << vorn::json_text(*from_line);
  }
}

// These calls are well-formed JSON that to_argv refuses before any command line is parsed.
// `reason` needs to be only a part of the message, so the wording around it may change.
TEST(ToolCall, RejectsCallsThatAreNoToolsCallWithAReason) {
  struct Case {
    std::string_view call;
    std::string_view kind;  // as error_json writes it
    std::optional<std::string_view> parameter;
    std::string_view reason;
  };
  const std::optional<std::string_view> none;
  // A command that only groups others, such as `live`, is no tool. Types are not converted: the
  // string "5" is refused for a number. `from` without `target` is refused here because both are
  // positional, and a lone word would be taken as the target.
  const Case cases[] = {
      {R"([])", "invalid_call", none, "a call is a JSON object"},
      {R"({"arguments":{}})", "invalid_call", none, "\"tool\""},
      {R"({"tool":1})", "invalid_call", none, "\"tool\""},
      {R"({"tool":"nosuch"})", "unknown_subcommand", none, "there is no tool 'nosuch'"},
      {R"({"tool":"_psyche-wrapper"})", "unknown_subcommand", none, "there is no tool"},
      {R"({"tool":"help"})", "unknown_subcommand", none, "there is no tool"},
      {R"({"tool":"live"})", "unknown_subcommand", none, "there is no tool"},
      {R"({"tool":"send","arguments":[]})", "invalid_call", none, "is an object"},
      {R"({"tool":"send","arguments":{"nosuch":"x"}})", "unknown_argument", "nosuch", "no parameter 'nosuch'"},
      {R"({"tool":"send","arguments":{"target":5}})", "invalid_value", "target", "takes a string, not number"},
      {R"({"tool":"poll","arguments":{"id":"x","timeout":-1}})", "invalid_value", "timeout", "a whole number from 0"},
      {R"({"tool":"poll","arguments":{"id":"x","timeout":1.5}})", "invalid_value", "timeout", "a whole number from 0"},
      {R"({"tool":"poll","arguments":{"id":"x","timeout":"5"}})", "invalid_value", "timeout", "a whole number from 0"},
      {R"({"tool":"poll","arguments":{"id":"x","once":"yes"}})", "invalid_value", "once", "a boolean"},
      {R"({"tool":"send","arguments":{"from":"me"}})", "missing_required_argument", "target",
       "cannot be given without 'target'"},
      {R"({"tool":"live_amend-signoff","arguments":{"self_id":"d","message":"a"}})", "invalid_value", "message",
       "an array of strings"},
      {R"({"tool":"live_amend-signoff","arguments":{"self_id":"d","message":[1]}})", "invalid_value", "message",
       "an array of strings"},
  };
  const cli::Command root = vorn::build_root_command();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const auto read = cli::read_json(c.call);
    ASSERT_TRUE(read.has_value()) << read.error();
    const auto argv = cli::to_argv(root, vorn::tool_name, *read);
    ASSERT_FALSE(argv.has_value());
    // The error is written as JSON and read back, so the checks cover what a caller receives.
    const json error = json::parse(cli::error_json(argv.error()));
    EXPECT_EQ(error.at("kind"), c.kind);
    // A default json is null, so a case without a parameter demands a null member, not a missing
    // one.
    EXPECT_EQ(error.at("parameter"), c.parameter ? json(*c.parameter) : json());
    // An index would point into a command line that the caller never wrote.
    EXPECT_TRUE(error.at("index").is_null());
    const std::string message = argv.error().error.message();
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

// What a refused call says beyond its kind: the parameter by id beside the
// argument as the command line names it, the closest tool or parameter name as a
// suggestion, and no index; NUL, lone surrogates and numbers out of range by
// the parameter; a call that is no call at all, and only that, invalid_call.
TEST(ToolCall, NamesTheParameterAndSuggestsTheClosestName) {
  struct Case {
    std::string_view call;
    json expected;  // the members of the error JSON that must hold these values
  };
  const Case cases[] = {
      {R"({"tool":"send","arguments":{"target":"bob","reply-to":"x"}})",
       {{"kind", "unknown_argument"},
        {"parameter", "reply-to"},
        {"suggestion", "reply_to"},
        {"tip", "a similar parameter exists: 'reply_to'"},
        {"usage", "Usage: vorn send [OPTIONS] <TARGET> [FROM]"}}},
      {R"({"name":"sned"})", {{"kind", "unknown_subcommand"}, {"word", "sned"}, {"suggestion", "send"}}},
      {R"({"tool":"live_pulse-wait","arguments":{"seconds":4.5}})",
       {{"kind", "invalid_value"}, {"parameter", "seconds"}, {"argument", "<SECONDS>"}, {"word", "4.5"}}},
      {R"({"tool":"live_pulse-wait","arguments":{"seconds":18446744073709551616}})",
       {{"kind", "invalid_value"}, {"parameter", "seconds"}}},
      {R"({"tool":"send","arguments":{"target":"a\u0000b"}})",
       {{"kind", "invalid_value"}, {"parameter", "target"}, {"word", std::string("a\0b", 3)}}},
      {R"({"tool":"send","arguments":{"target":"bob","from":"\ud800"}})",
       {{"kind", "invalid_value"}, {"parameter", "from"}, {"argument", "[FROM]"}}},
      {R"({"tool":"live_amend-signoff","arguments":{"self_id":"d","message":["x","\udfff"]}})",
       {{"kind", "invalid_value"}, {"parameter", "message"}}},
      {R"({"tool":"send","name":"send"})", {{"kind", "invalid_call"}, {"parameter", nullptr}}},
      {R"({"tool":"send","arguments":"[1]"})", {{"kind", "invalid_call"}}},
      {R"({"tool":"send","arguments":"{"})", {{"kind", "invalid_call"}}},
      {R"({"tool":"send","arguments":5})", {{"kind", "invalid_call"}}},
      {R"({"tool":"send","arguments":{"target":"a)", {{"kind", "invalid_call"}}},
  };
  const cli::Command root = vorn::build_root_command();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // read_call takes the raw text, so broken JSON such as the last case comes back as an error of
    // the call instead of stopping at a separate read.
    const auto argv = cli::read_call(root, vorn::tool_name, c.call);
    ASSERT_FALSE(argv.has_value());
    const json error = json::parse(cli::error_json(argv.error()));
    EXPECT_TRUE(error.at("index").is_null());
    EXPECT_EQ(error.at("exit_status"), 2);
    // Only the members a case lists are compared; the rest of the error is free to change. `at`
    // throws on a missing member, so an expected null must really be present.
    for (const auto& [member, value] : c.expected.items()) EXPECT_EQ(error.at(member), value) << member;
  }
}

// A call whose command line the parse refuses: the parser's error, with the
// parameter its argument stands for.
TEST(ToolCall, AParseErrorAfterACallNamesTheParameter) {
  struct Case {
    std::string_view call;
    std::string_view kind;
    json parameter;
  };
  // Each value has the type its parameter asks for, so to_argv lets these calls through and only
  // the parse can refuse them. Empty arguments pass that first step, unlike a `from` without its
  // `target`.
  const Case cases[] = {
      {R"({"tool":"new-alarm","arguments":{"self_id":"me","time_spec":"5m","message_file":""}})", "invalid_value",
       "message_file"},
      {R"({"tool":"send","arguments":{}})", "missing_required_argument", "target"},
      {R"({"tool":"list","arguments":{"all":true,"offline":true}})", "argument_conflict", "offline"},
  };
  const cli::Command root = vorn::build_root_command();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const auto argv = cli::read_call(root, vorn::tool_name, c.call);
    ASSERT_TRUE(argv.has_value()) << argv.error().error.message();
    const auto parsed = vorn::try_parse_cli(*argv);
    ASSERT_FALSE(parsed.has_value());
    // call_error must be given the same command line that was parsed, since the error it
    // translates is about those words.
    const json error = json::parse(cli::error_json(cli::call_error(root, *argv, parsed.error())));
    EXPECT_EQ(error.at("kind"), c.kind);
    EXPECT_EQ(error.at("parameter"), c.parameter);
    EXPECT_TRUE(error.at("index").is_null());
    // The parameter's id is added beside the argument, which keeps the name the parser gave it.
    EXPECT_EQ(error.at("argument"), parsed.error().argument().value_or(""));
  }
}

// A value of the parameter's type that stresses the command line: a leading
// dash, a blank, a line feed, '='.
json value_for(const json& parameter) {
  const std::string type = parameter.at("type").get<std::string>();
  // Takes the largest value allowed, so an integer parameter must state a "maximum"; `at` throws
  // otherwise.
  if (type == "integer") return parameter.at("maximum");
  if (type == "boolean") return true;
  // The `--` in the middle must arrive as a value of its own and not be swallowed as the end of
  // the options.
  if (type == "array") return json{"-a", "b=c", "--", "d e"};
  return "-x=\n y";
}

// The fields of the innermost record of a JSON record.
json innermost_fields(const json& document, std::size_t depth) {
  // `depth` counts the command words below the program. For
  // {"command":{"live":{"command":{"start":F}}}} and depth 2, the loop runs once and steps from
  // the object holding "live" to the one holding "start", whose value F is returned. With depth 1
  // the loop does not run. Each "command" object is taken to have one member, as begin() looks at
  // the first alone.
  json at = document.at("command");
  for (std::size_t level = 1; level < depth; ++level) at = at.begin().value().at("command");
  return at.begin().value();
}

TEST(ToolCall, EveryToolTakesAValueInEveryParameterAndTheRecordHoldsIt) {
  const cli::Command root = vorn::build_root_command();
  const json tools = json::parse(cli::tools_json(root)).at("tools");
  // Without tools the loop below would check nothing and still pass.
  ASSERT_FALSE(tools.empty());
  for (const json& tool : tools) {
    SCOPED_TRACE(tool.at("name").get<std::string>());
    const json& parameters = tool.at("parameters");
    // Every parameter but the later of two in conflict.
    std::set<std::string> left_out;
    // A conflict is a rule {"not":{"allOf":[{"required":["b"]},...]}}; the name in its first
    // entry, here b, is dropped and the other is kept. Rules of another form are passed over, and
    // a schema without "allOf" gives an empty list.
    for (const json& rule : parameters.value("allOf", json::array())) {
      if (rule.contains("not"))
        left_out.insert(rule.at("not").at("allOf").at(0).at("required").at(0).get<std::string>());
    }
    json arguments = json::object();
    for (const auto& [name, parameter] : parameters.at("properties").items()) {
      if (!left_out.contains(name)) arguments[name] = value_for(parameter);
    }
    const json call = {{"tool", tool.at("name")}, {"arguments", arguments}};
    const std::vector<std::string> argv = call_argv(call.dump());
    const auto result = vorn::try_parse_cli(argv);
    ASSERT_TRUE(result.has_value()) << call.dump() << ": " << result.error().debug_text();
    // The size of the tool's "command" list tells how many levels the record nests.
    const json fields = innermost_fields(json::parse(vorn::json_text(*result)), tool.at("command").size());
    // Parameter names and record members must agree, since each value is looked up under the name
    // it was sent with.
    for (const auto& [name, value] : arguments.items()) EXPECT_EQ(fields.at(name), value) << name;
  }
}

// An option with only a short name takes its value after '=', so that the
// value is read whole: empty, or starting with '=' or '-'.
TEST(ToolCall, AShortOnlyOptionKeepsItsValueWhole) {
  // A small grammar of its own, so the words go through cli::parse directly and not through vorn's
  // parser.
  cli::Command root("tool");
  cli::Command& put = root.add_subcommand("put");
  put.add_arg(cli::Arg::option("c", "C").with_long("").with_short('c'));
  // With '=' in between, "=x" is written `-c==x` and only the first '=' is dropped. Written as
  // `-c=x` it would come back as "x", and an empty value would leave a bare `-c`.
  for (const std::string_view value : {"x", "", "=x", "-x", "==", "a=b"}) {
    // dump() adds the quotes and any escapes, so the value can be pasted into the text of the
    // call.
    const std::string call = R"({"tool":"put","arguments":{"c":)" + nlohmann::json(value).dump() + "}}";
    const auto read = cli::read_json(call);
    ASSERT_TRUE(read.has_value()) << read.error();
    const auto argv = cli::to_argv(root, "tool", *read);
    ASSERT_TRUE(argv.has_value()) << argv.error().error.message();
    auto matches = cli::parse(root, *argv);
    ASSERT_TRUE(matches.has_value()) << call << ": " << matches.error().text();
    auto sub = matches->take_subcommand();
    ASSERT_TRUE(sub.has_value());
    // Compared as optionals, so an empty value that was given differs from no value at all.
    EXPECT_EQ(sub->matches.take_one<std::string>("c"), std::optional<std::string>(value)) << call;
  }
}

}  // namespace
