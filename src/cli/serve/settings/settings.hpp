#pragma once
/// @file
/// Every setting of a parsed command line, with where its value came from:
/// the command line, the environment (and which variable), a config file
/// (and where in it) or a default; and the same settings written as a config
/// file that reads back to the same values. run_tool() serves them as
/// `<TOOL>_DESCRIBE=settings` (text, or JSON under `<TOOL>_OUTPUT=json`) and
/// `<TOOL>_DESCRIBE=config` (the TOML of the settings not at their default;
/// `config-all` for every one), the command line after the program name;
/// `<TOOL>_DESCRIBE=config-schema` is the file's JSON Schema (config_schema.hpp).
///
/// A setting is a named argument (an option or a flag) of the commands the
/// line chose; positionals are listed by the text and JSON forms, never
/// written to a file. A value of a tool's own type (ValueKind::Custom) is
/// shown as "<custom>" and never written: its text is the tool's to make.

#include <string>

#include "cli/declare/command.hpp"
#include "cli/parse/values/matches.hpp"

namespace cli {

/// One line a setting: `get.retries = 7  # environment (FETCH_RETRIES)`.
/// Takes the subcommands' matches out of `matches`.
[[nodiscard]] std::string settings_text(const Command& root, Matches& matches);

/// `{"settings":[{"command":["get"],"id":"retries","value":7,"source":"environment",
/// "variable":"FETCH_RETRIES","place":null}, ...]}` without a line feed at the end.
[[nodiscard]] std::string settings_json(const Command& root, Matches& matches);

/// The settings a config file may hold as a TOML file: with `all` false,
/// only those not at their default.
[[nodiscard]] std::string settings_config_file(const Command& root, Matches& matches, bool all);

}  // namespace cli
