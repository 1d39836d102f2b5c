#pragma once
/// @file
/// Matching an argument vector against a command tree.

#include <span>
#include <string>

#include "cli/declare/command.hpp"
#include "cli/error/error.hpp"
#include "cli/output/render_options.hpp"
#include "cli/util/result.hpp"
#include "cli/values/matches.hpp"

namespace cli {

/// Matches `args` against the command tree under `root`.
///
/// The first element is the program name; its last path component is the
/// name shown in usage and help. An empty vector counts as a program name
/// alone. Errors come back rendered against the command where they arose.
/// The matches draw from `alloc`; the values they hold do not.
Result<Matches, Error> parse(const Command& root, std::span<const std::string> args, const RenderOptions& options = {},
                             Matches::allocator_type alloc = {});

}  // namespace cli
