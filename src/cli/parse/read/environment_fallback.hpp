#pragma once
// Values from the environment, and the words of one occurrence split at an
// argument's delimiter. Internal to the parser.

#include <cstddef>
#include <limits>
#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/read/environment.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// What Level::given_at holds for an argument whose value came from the
// environment: later than every word, so that a conflict's order is kept.
inline constexpr std::size_t from_environment = std::numeric_limits<std::size_t>::max();

// Every argument of `level` not given on the command line and declaring a
// variable that is set and not empty takes its value from it: an empty
// variable counts as unset, whatever the argument's kind.
[[nodiscard]] Result<void, Error> read_environment(Level& level, EnvironmentLookup lookup);

// Parses `text` (split at the argument's delimiter, if it has one) into its values.
[[nodiscard]] Result<void, Error> add_words(Matches& matches, const Arg& arg, std::string_view text, ValueSource from);

}  // namespace cli::detail
