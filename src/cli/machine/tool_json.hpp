#pragma once
/// @file
/// A command tree as tools that a program (a language model's tool use, an
/// agent framework) can call, and a call turned back into a command line.
///
/// Every subcommand that does something is a tool: not hidden, not a `help`
/// subcommand, and without subcommands of its own. Its name is its path
/// below the root, the words joined by '_' ("send", "live_start"); its
/// parameters are its arguments, by id, as a JSON Schema (draft 2020-12):
/// texts and paths are strings, u64 and u32 integers within their range,
/// flags booleans, a trailing positional an array of strings; required
/// arguments are required, declared defaults are "default", and each declared
/// conflict is, under "allOf", a "not" of both parameters given (a flag true,
/// any other value not null).
///
/// A call is `{"tool": NAME, "arguments": {ID: VALUE, ...}}`; "arguments" may
/// be left out when there are none. to_argv() gives the command line it
/// stands for: the tool's path, then each option as `--long=VALUE` and each
/// flag that is true as `--long` (a false flag and a null value are left out,
/// as when not given), then `--` and the positionals in order, so that a
/// value starting with '-' stays a value. Parsing that line gives the record the call means;
/// a missing required argument or a value out of range is the parser's error.
///
/// Argument groups that constrain (a required group, one that takes at most one
/// member) are not described in the parameters' schema: a call that breaks one
/// is refused by the parse, as its command line would be. Two tools whose paths
/// join to the same name (a leaf `a_b` beside `a b`) cannot be told apart; the
/// later one is called.

#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/json/json_reader.hpp"
#include "cli/util/result.hpp"

namespace cli {

/// One tool: a subcommand that does something, named for programs that call it.
struct Tool {
  std::string name;                    ///< the path's words joined by '_' ("live_start")
  std::vector<std::string_view> path;  ///< the subcommand's names below the root, borrowed from the tree
  const Command* command;              ///< the subcommand itself, in the tree the tool was found in
};

/// The tools of the tree under `root`, in the tree's order.
[[nodiscard]] std::vector<Tool> tools_of(const Command& root);

/// The tools of the tree under `root` as one JSON document, without a line feed at the end:
/// `{"tools":[{"name":..,"description":..,"command":[path words],"parameters":{schema}}, ...]}`.
[[nodiscard]] std::string tools_json(const Command& root);

/// The argument vector, `program` first, that `call` stands for, or why the
/// call is not one of the tools of `root`.
[[nodiscard]] Result<std::vector<std::string>, std::string> to_argv(const Command& root, std::string_view program,
                                                                    const JsonValue& call);

}  // namespace cli
