#pragma once
// The checks that need the whole vector, run once it is read, level by
// level from the root: help for a command line that stops where more is
// needed, declared conflicts, groups that take at most one member, required
// arguments, required groups, a required subcommand. Then the defaults and
// the false of every flag not given. Internal to the parser.

#include <span>
#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/read/config_hook.hpp"
#include "cli/parse/read/environment.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// `config`: the files' values, applied at each level after its conflicts
// and before the environment, which replaces them.
[[nodiscard]] Result<void, Error> validate(std::span<Level> levels, const ProgramName& program,
                                           const RenderOptions& options, EnvironmentLookup environment,
                                           ConfigPass config = {});

}  // namespace cli::detail
