#pragma once
/// @file
/// A command tree as tools that a program (a language model's tool use, an
/// agent framework) can call, and a call turned back into a command line.
///
/// Every subcommand that does something is a tool: not hidden, not a `help`
/// subcommand, and without subcommands of its own. Its name is its path
/// below the root, the words joined by '_' ("send", "live_start"); its
/// parameters are its arguments, by id, as a JSON Schema (tool_schema.hpp
/// says which subset) that accepts exactly the calls whose command line
/// parses with no environment variable set: kinds, ranges, possible values,
/// a tool's own type's pattern, required arguments, conflicts, needs,
/// required-unless, groups and the order of positionals.
///
/// A call is `{"tool": NAME, "arguments": {ID: VALUE, ...}}` or, as agent
/// frameworks write it, `{"name": NAME, ...}`; "arguments" may be left out or
/// null when there are none, or be a string that holds the object; other
/// members (an "id") are ignored. A parameter not given is left out (null is
/// refused); a number is the double nearest its literal, as JSON readers take
/// it. to_argv() gives the command line it stands for: the tool's path, then
/// each option as `--long=VALUE` and each flag that is true as `--long` (a
/// false flag is left out, as when not given), then `--` and the positionals
/// in order, so that a value starting with '-' stays a value. Parsing that line gives the record the call means;
/// a missing required argument or a value out of range is the parser's error.
/// A refused call is a CallError in the parser's vocabulary (invalid_value,
/// unknown_argument for an unknown parameter, unknown_subcommand for an unknown
/// tool, each with the closest name as a suggestion, missing_required_argument),
/// naming the parameter; only a document that is no call at all is invalid_call.
///
/// Two tools whose paths
/// join to the same name (a leaf `a_b` beside `a b`) cannot be told apart; the
/// later one is called.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_descriptions.hpp"

namespace cli {

/// One tool: a subcommand that does something, named for programs that call it.
struct Tool {
  std::string name;                    ///< the path's words joined by '_' ("live_start")
  std::vector<std::string_view> path;  ///< the subcommand's names below the root, borrowed from the tree
  const Command* command;              ///< the subcommand itself, in the tree the tool was found in
};

/// The tools of the tree under `root`, in the tree's order: each visible
/// subcommand without subcommands of its own, or the root itself where it has none.
[[nodiscard]] std::vector<Tool> tools_of(const Command& root);

/// The tools of the tree under `root` as one JSON document, without a line feed at the end:
/// `{"tools":[{"name":..,"description":..,"command":[path words],"parameters":{schema}}, ...]}`;
/// each description is the tool's about text after `descriptions.lead`, and each
/// parameter without help is described as `descriptions` says.
[[nodiscard]] std::string tools_json(const Command& root, const ToolDescriptions& descriptions = {});

/// The argument vector, `program` first, that `call` stands for, or why the
/// call is not one of the tools of `root` (see above).
[[nodiscard]] Result<std::vector<std::string>, CallError> to_argv(const Command& root, std::string_view program,
                                                                  const JsonValue& call);

/// The argument vector that the JSON text `text` of a call stands for: the
/// text read (lone surrogates kept, so that to_argv names the parameter that
/// holds one) and to_argv(). Text that is not JSON is invalid_call.
[[nodiscard]] Result<std::vector<std::string>, CallError> read_call(const Command& root, std::string_view program,
                                                                    std::string_view text);

/// The parse error of `argv`, a call's command line from to_argv(), in the
/// call's terms: the parameter named whose argument the error names, and the
/// parameters its message names ("<SELF_ID>") listed by id for the message.
[[nodiscard]] CallError call_error(const Command& root, std::span<const std::string> argv, Error error);

}  // namespace cli
