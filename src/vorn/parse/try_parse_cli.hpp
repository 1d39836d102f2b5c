#pragma once
/// @file
/// The parse entry: an argument vector in, a Cli record or an error out.

#include <span>
#include <string>

#include "cli/base/types/result.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "vorn/model/command_records.hpp"

namespace vorn {

/// The first argument is the program name. Builds the grammar afresh, matches
/// the vector and converts the matches. Errors come back rendered for a user.
[[nodiscard]] cli::Result<Cli, cli::Error> try_parse_cli(std::span<const std::string> args,
                                                         const cli::RenderOptions& options = {});
/// The same for the arguments of main().
[[nodiscard]] cli::Result<Cli, cli::Error> try_parse_cli(int argc, const char* const* argv,
                                                         const cli::RenderOptions& options = {});

}  // namespace vorn
