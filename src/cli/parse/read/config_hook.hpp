#pragma once
// What the reader asks of the config reader (parse/config/), by pointer, at
// a root that declares config files (ConfigFiles::layer): only a tool that
// declares them links the reader. Internal to the engine.

#include <cstddef>
#include <limits>
#include <memory>
#include <span>

#include "cli/base/types/result.hpp"
#include "cli/declare/config_files.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/read/environment.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

// What Level::given_at holds for an argument whose value came from a config
// file: later than every word and below the environment's mark, so that a
// variable still replaces it.
inline constexpr std::size_t from_config_file = std::numeric_limits<std::size_t>::max() - 1;

// The settings of every file found, checked against the whole tree.
class LoadedConfig;

struct ConfigLayer {
  // Finds and reads the files `files` declares (the explicit one as the
  // root's level `root` holds it), checking every key and value.
  Result<std::shared_ptr<const LoadedConfig>, Error> (*load)(const ConfigFiles& files, const Level& root,
                                                             EnvironmentLookup environment);
  // Gives each argument of levels[depth] not given on the command line its
  // value from the nearest file that sets it.
  Result<void, Error> (*apply)(const LoadedConfig& loaded, std::span<Level> levels, std::size_t depth);
};

// What validate() applies at each level, when the root reads files.
struct ConfigPass {
  const ConfigLayer* layer = nullptr;
  const LoadedConfig* loaded = nullptr;
};

}  // namespace cli::detail
