#pragma once
// Matching an argument vector against a command tree.

#include <span>
#include <string>

#include "cli/command.hpp"
#include "cli/error.hpp"
#include "cli/matches.hpp"
#include "cli/options.hpp"
#include "cli/result.hpp"

namespace cli {

// The first element is the program name; its last path component is the
// name shown in usage and help. An empty vector counts as a program name
// alone. Errors come back rendered against the command where they arose.
// The matches draw from `alloc`; the values they hold do not.
Result<Matches, Error> parse(const Command& root, std::span<const std::string> args, const RenderOptions& options = {},
                             Matches::allocator_type alloc = {});

// The last path component of a program name ("/usr/bin/vorn" gives "vorn").
std::string_view program_name(std::span<const std::string> args);

// The program name as usage and help lines show it: escaped like every word
// of the command line (args[0] is whatever the caller chose), or `fallback`
// when there is none.
std::string shown_program_name(std::span<const std::string> args, std::string_view fallback);

}  // namespace cli
