#pragma once
/// @file
/// A command's grammar as one JSON document, for programs that build command
/// lines: what VORN_DESCRIBE=json prints.
///
/// schemas/describe.schema.json describes it; the README says which fields
/// are stable.
/// ```
/// {"name":"start","path":["vorn","live","start"],"about":"...","version":null,
///  "arguments":[{"id":"id","long":null,"short":null,"positional_index":0,"kind":"text",
///                "value_name":"ID","default":null,"required":true,"repeatable":false,
///                "trailing":false,"conflicts":[],"help":""}, ...],
///  "groups":[...],"built_in":{"help_option":{...},"version_option":null,"help_subcommand":null},
///  "subcommands":[...]}
/// ```
/// Hidden subcommands are left out, and so are aliases, which the engine
/// accepts but never shows.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/declare/command.hpp"

namespace cli {

class JsonWriter;

/// The grammar of `command` and of its visible subcommands, as one JSON
/// document (see above) without a line feed at the end.
/// `path` names `command` as typed from the root, the program name first;
/// `depth` is its depth in the tree (0 for the root).
[[nodiscard]] std::string grammar_json(const Command& command, std::span<const std::string_view> path,
                                       std::size_t depth);

/// The subcommand that `words` name below `root` (visible ones only), or null.
[[nodiscard]] const Command* visible_subcommand(const Command& root, std::span<const std::string> words);

}  // namespace cli
