#pragma once
/// @file
/// Config files, declared once on a root: where they are found and which
/// arguments they may set. A value in a file counts below the command line
/// and the environment and above a default; the nearer of two files wins.
///
/// Files are found, nearest first:
///  1. the file the root's option `option` names (`--config PATH`), which must exist;
///  2. the file the environment variable `env` names, which must exist;
///  3. `project_file`, looked for in the working directory and each one above it;
///  4. `user_file` in the user's config folder: `$XDG_CONFIG_HOME/TOOL/`, else
///     `~/.config/TOOL/` (on Windows `%APPDATA%\TOOL\`), TOOL the root's name.
/// A file that is not there in 3 or 4 is no error. A name ending in `.json`
/// is read as JSON, any other as TOML. Keys are long names; a table per
/// subcommand (`[get]`, `[fleet.move]`) holds its arguments; see
/// cli/parse/config/config_reader.cpp for the values each kind takes.

#include <cstddef>
#include <span>
#include <string_view>

namespace cli {

struct Arg;

/// The largest config file read, in bytes: a larger one is refused.
inline constexpr std::size_t max_config_file_size = std::size_t{1} << 20U;

namespace detail {
/// How a parse reads and applies the files, defined by the config reader
/// (parse/config/): only a tool that declares files links it.
struct ConfigLayer;
/// The one reader, which ConfigFiles points at.
extern const ConfigLayer config_layer;
/// How the entry serves the settings faces (serve/entry/settings_mode.hpp).
struct SettingsFaces;
/// The entry's, which ConfigFiles points at.
extern const SettingsFaces settings_faces;
}  // namespace detail

/// The config files of a tool (Command::with_help_texts, HelpTexts::config_files).
struct ConfigFiles {
  std::string_view option = {};        ///< id of the root's option naming a file; empty: none
  std::string_view env = {};           ///< the variable naming a file; empty: none
  std::string_view project_file = {};  ///< a file name looked for upward from the working directory; empty: none
  std::string_view user_file = {};     ///< a file name in the user's config folder; empty: none
  /// The ids a file may set, at any command; empty: every named option and
  /// flag but `option` (help and version are no arguments).
  std::span<const std::string_view> settable = {};

  /// Whether a file may set `arg`: the reader, the settings faces and the
  /// config schema all ask here.
  [[nodiscard]] bool may_set(const Arg& arg) const;
  /// The reader; left as it is.
  const detail::ConfigLayer* layer = &detail::config_layer;
  /// The settings faces (`<TOOL>_DESCRIBE=settings`, ...); left as they are.
  const detail::SettingsFaces* faces = &detail::settings_faces;
};

}  // namespace cli
