#pragma once
// <TOOL>_DESCRIBE=settings|config|config-all|config-schema for a tool that
// reads config files (see cli/serve/settings/). Internal to the entry.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/serve/entry/modes.hpp"

namespace cli::detail {

// The settings of the command line `args` (the words after the program
// name) in `form`; none when the tool reads no config files, for the
// caller to refuse the form as any other it does not write.
[[nodiscard]] std::optional<int> serve_settings(const ModeContext& context, std::string_view form,
                                                std::span<const std::string> args);

// What the description mode calls, through ConfigFiles::faces: only a tool
// that reads config files links the faces.
struct SettingsFaces {
  std::optional<int> (*serve)(const ModeContext& context, std::string_view form, std::span<const std::string> args);
};

}  // namespace cli::detail
