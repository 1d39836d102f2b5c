#pragma once
/// @file
/// The JSON Schema of a tool's config file, generated from its grammar, for
/// editors that complete and check TOML or JSON files against one. run_tool()
/// serves it as `<TOOL>_DESCRIBE=config-schema` for a tool that reads config
/// files.
///
/// The top level holds the root's settings and a table per subcommand (its
/// name), each closed (additionalProperties false). A flag is a boolean, a
/// counted flag an integer from 0, an option that takes several values an
/// array, a number an integer or a number (as the reader takes them: a
/// string of digits is refused), possible values an enum; ranges are minimum and maximum; a
/// deprecated argument says `"deprecated": true`.

#include <string>

#include "cli/declare/command.hpp"

namespace cli {

/// The schema as one JSON document, without a line feed at the end.
[[nodiscard]] std::string config_schema(const Command& root);

}  // namespace cli
