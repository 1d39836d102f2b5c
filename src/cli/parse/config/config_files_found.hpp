#pragma once
// Which config files a root's declaration finds, and their text, checked
// before it is read: present where it must be, a file, not too large, UTF-8
// (a byte order mark dropped). Internal to the config reader.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/declare/config_files.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/read/environment.hpp"
#include "cli/parse/read/level.hpp"

namespace cli::detail {

struct FoundConfigFile {
  std::string shown;  // its path as messages and sources name it
  std::string text;
};

// The files `files` declares that are there, the nearest first (see
// config_files.hpp); `root` is the root's level, which holds the explicit
// option's value; `environment` reads the variables.
[[nodiscard]] Result<std::vector<FoundConfigFile>, Error> find_config_files(const ConfigFiles& files, const Level& root,
                                                                            EnvironmentLookup environment);

}  // namespace cli::detail
