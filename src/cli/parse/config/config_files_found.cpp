/*
 * Collects up to four candidate paths (the explicit option's, the environment variable's, the
 * project file's and the user file's) and reads those that are there into memory. The order
 * carries meaning: the config reader lets the first file that sets an argument win, so the nearest
 * source must come first. The first two were named by whoever runs the tool and must exist, while
 * the other two are passed over when absent. A file that exists but cannot be used ends the whole
 * search with an error.
 */
#include "cli/parse/config/config_files_found.hpp"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <variant>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"

namespace cli::detail {
namespace {

Error unreadable(std::string_view path, std::string_view why) {
  return Error(ErrorKind::InvalidValue, "cannot read the config file " + cli::quoted(path) + ": " + std::string(why));
}

// The text of `path`; none when it is not there and need not be.
Result<std::optional<std::string>, Error> read_text(const std::string& path, bool required) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(file, code);
  if (!std::filesystem::exists(status)) {
    if (!required) return std::optional<std::string>();
    return Unexpected(unreadable(path, "No such file or directory"));
  }
  // Asked before the open, because on Linux an ifstream can open a directory and fail only at the
  // first read, with a vaguer message.
  if (std::filesystem::is_directory(status)) return Unexpected(unreadable(path, "it is a directory"));
  // Streams do not promise to set errno, so it is cleared first; if it is still 0 after a failed
  // open, the message falls back to EACCES.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Unexpected(unreadable(path, std::generic_category().message(errno != 0 ? errno : EACCES)));
  std::string text;
  char buffer[4096];
  // The last, short read fails but still delivers bytes, hence the gcount test: 5000 bytes arrive
  // as 4096, then 904 from a failed read, and the next gcount of 0 ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked as the text grows, so at most one buffer past the limit is held; a file of exactly
    // the limit passes.
    if (text.size() > max_config_file_size) {
      return Unexpected(unreadable(path, "it is larger than " + std::to_string(max_config_file_size) + " bytes"));
    }
  }
  if (in.bad()) return Unexpected(unreadable(path, "a read failed"));
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!is_valid_utf8(text)) return Unexpected(unreadable(path, "it is not UTF-8"));
  return std::optional<std::string>(std::move(text));
}

// A null `environment` means the process's own variables. A variable set to nothing counts as
// unset.
std::optional<std::string> variable(EnvironmentLookup environment, std::string_view name) {
  std::optional<std::string> value = (environment != nullptr ? environment : environment_variable)(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// The word the root's explicit option was given, if it was.
std::optional<std::string> explicit_path(const ConfigFiles& files, const Level& root) {
  if (files.option.empty() || root.command->find_arg(files.option) == nullptr) return std::nullopt;
  const std::span<const Value> values = root.matches.values(files.option);
  if (values.empty()) return std::nullopt;
  // The last value given wins, and it may be held as text or as a path; a value of another type
  // yields no path.
  if (const auto* text = std::get_if<std::string>(&values.back())) return *text;
  if (const auto* path = std::get_if<std::filesystem::path>(&values.back())) return path_text(*path);
  return std::nullopt;
}

// The project file in the working directory or the nearest folder above it.
std::optional<std::string> project_path(const ConfigFiles& files) {
  if (files.project_file.empty()) return std::nullopt;
  std::error_code code;
  std::filesystem::path folder = std::filesystem::current_path(code);
  if (code) return std::nullopt;
  const std::filesystem::path name = path_from_text(files.project_file);
  while (true) {
    const std::filesystem::path candidate = folder / name;
    // A directory of this name also ends the walk, and read_text then refuses it.
    if (std::filesystem::exists(candidate, code)) return path_text(candidate);
    std::filesystem::path parent = folder.parent_path();
    // The root folder is its own parent, which ends the walk: from /a/b the folders tried are
    // /a/b, /a and /.
    if (parent.empty() || parent == folder) return std::nullopt;
    folder = std::move(parent);
  }
}

// `user_file` in the user's config folder for the tool `tool`.
std::optional<std::string> user_path(const ConfigFiles& files, std::string_view tool, EnvironmentLookup environment) {
  if (files.user_file.empty()) return std::nullopt;
  std::filesystem::path folder;
#ifdef _WIN32
  const std::optional<std::string> app_data = variable(environment, "APPDATA");
  if (!app_data) return std::nullopt;
  folder = path_from_text(*app_data);
#else
  const std::optional<std::string> xdg = variable(environment, "XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and $HOME/.config is used
  // instead.
  if (xdg && path_from_text(*xdg).is_absolute()) {
    folder = path_from_text(*xdg);
  } else {
    const std::optional<std::string> home = variable(environment, "HOME");
    if (!home) return std::nullopt;
    folder = path_from_text(*home) / ".config";
  }
#endif
  // In the system's own spelling throughout, as messages and sources show it.
  return path_text((folder / path_from_text(tool) / path_from_text(files.user_file)).make_preferred());
}

}  // namespace

Result<std::vector<FoundConfigFile>, Error> find_config_files(const ConfigFiles& files, const Level& root,
                                                              EnvironmentLookup environment) {
  struct Candidate {
    std::optional<std::string> path;
    bool required;
  };
  const Candidate candidates[] = {
      {explicit_path(files, root), true},
      {files.env.empty() ? std::nullopt : variable(environment, files.env), true},
      {project_path(files), false},
      {user_path(files, root.command->name(), environment), false},
  };
  std::vector<FoundConfigFile> found;
  for (const Candidate& candidate : candidates) {
    if (!candidate.path) continue;
    Result<std::optional<std::string>, Error> text = read_text(*candidate.path, candidate.required);
    if (!text) return Unexpected(std::move(text).error());
    // Empty here means an optional file that is not there.
    if (*text) found.push_back({*candidate.path, std::move(**text)});
  }
  return found;
}

}  // namespace cli::detail
