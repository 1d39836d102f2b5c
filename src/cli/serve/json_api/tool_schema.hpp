#pragma once
/// @file
/// The JSON Schema of a tool's parameters (tools_json()'s "parameters", MCP's
/// `inputSchema`): it accepts a call's arguments exactly when the command line
/// they stand for (to_argv()) parses, with no environment variable set.
/// Internal to the engine.
///
/// The schemas use a narrow subset of draft 2020-12, the part that the
/// function-calling dialects of model providers and the common validators
/// (JavaScript's, which read every number as a double; Python's) read alike:
///  - one "type" per schema, never an array of types and never "null": a
///    parameter not given is left out of the arguments (null is refused, by
///    the schema and by the call), as dialects without a null type write it;
///  - "properties", "required", "additionalProperties": false; "enum";
///    "minimum"/"maximum", "minItems", "minLength", "pattern" (a pattern
///    reads the same as code points and as UTF-16 units); "items";
///  - the rules between parameters under one "allOf": "not", "anyOf", and
///    "if"/"then", each over "required" and "properties" ("given": a flag
///    true, a count at least 1, a list not empty, any other value present),
///    since a false flag or an empty list is present but puts no word on the
///    command line: "dependentRequired" could not say it;
///  - whole numbers within ±(2^53 - 1), where every validator reads a number
///    exactly: a kind's wider limits are cut there (a larger value is given
///    on the command line), and the call reads a number as the double nearest
///    its literal, as those validators do;
///  - what JSON Schema cannot say (a tool's own parser with no schema of its
///    own, an environment fallback, a conditional default) is in the
///    parameter's "description"; a "default" is written only when it holds
///    whatever the other parameters are.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/command.hpp"
#include "cli/serve/json_api/tool_descriptions.hpp"
#include "cli/serve/json_api/tool_json.hpp"

namespace cli::detail {

/// The most times a counted flag's parameter may ask for it.
inline constexpr std::uint64_t most_count = 1000;

/// The largest whole number that every double-based JSON reader holds exactly (2^53 - 1).
inline constexpr std::int64_t largest_exact_integer = (std::int64_t{1} << 53) - 1;

/// The global arguments of every command above a tool's, which its command
/// line accepts after the subcommands too: parameters of the tool, the root's
/// first. An id names one parameter: the tool's own argument of that id, else
/// the global of the nearest command above that declares one, hides the others.
[[nodiscard]] std::vector<const Arg*> inherited_globals(const Command& root, const Tool& tool);

/// The depth on the tool's path of the command that declares `global` (0 for
/// the root); none when no command above the tool does.
[[nodiscard]] std::optional<std::size_t> declaring_depth(const Command& root, const Tool& tool, const Arg& global);

/// Whether the reader at the tool's own command takes the long name `name` (a
/// long name or the negation of `global`, a global of a command above) for
/// another argument: one of the tool's own, or a global of a command between
/// the two. A call writes such a word right after the global's own command
/// instead, where the reader takes it for the global; it is then no word of
/// the tool's command (one that shows its help without words still does).
[[nodiscard]] bool taken_below(const Command& root, const Tool& tool, const Arg& global, std::string_view name);

/// The long name a word of a call gives ("--all", "--all=x": "all"); empty for a short name.
[[nodiscard]] inline std::string_view long_name_of(std::string_view word) {
  if (!word.starts_with("--")) return {};
  word.remove_prefix(2);
  return word.substr(0, word.find('='));
}

/// Writes the schema of `tool`'s parameters (an object schema) as the next
/// value of `out`, each parameter without help described as `descriptions` says.
void write_parameters_schema(JsonWriter& out, const Command& root, const Tool& tool,
                             const ToolDescriptions& descriptions = {});

}  // namespace cli::detail
