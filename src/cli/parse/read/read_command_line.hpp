#pragma once
// The reader's entry: an argument vector read word by word against a command
// tree, then validated. Internal to the parser; cli::parse (parse.hpp) is the
// entry for users, and names the program on the errors it hands out.

#include <span>
#include <string>

#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/read/environment.hpp"
#include "cli/parse/values/matches.hpp"

namespace cli::detail {

[[nodiscard]] Result<Matches, Error> read_command_line(const Command& root, std::span<const std::string> args,
                                                       const RenderOptions& options, Matches::allocator_type alloc,
                                                       EnvironmentLookup environment = nullptr);

}  // namespace cli::detail
