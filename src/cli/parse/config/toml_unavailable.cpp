// The TOML reader of a build made without toml++: a TOML config file is
// refused with a message that says why, and JSON files still read.
#include "cli/parse/config/config_node.hpp"

namespace cli::detail {

Result<ConfigNode, ConfigSyntaxError> read_toml_config(std::string_view /*text*/) {
  return Unexpected(ConfigSyntaxError{
      .place = {}, .what = "this build reads no TOML (the engine was built without toml++); use a JSON file"});
}

}  // namespace cli::detail
