#pragma once
// A folder of the process's own under the system's temporary folder, for the
// files a fuzz target writes: made once, with a name no other process holds
// (create_directory fails on one that is there), removed at exit and when a
// target reports a broken property.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace vorn_fuzz {

inline std::filesystem::path made_scratch_folder(std::string_view stem) {
  std::random_device random;
  for (;;) {
    std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / (std::string(stem) + "." + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) return candidate;
    if (error) {
      std::fprintf(stderr, "cannot make %s: %s\n", candidate.string().c_str(), error.message().c_str());
      std::abort();
    }
  }
}

// The folder made, once it is.
inline std::optional<std::filesystem::path>& made_folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// Removes the folder, if one was made: at exit, and before a target aborts.
inline void remove_scratch_folder() {
  if (!made_folder()) return;
  std::error_code ignored;
  std::filesystem::remove_all(*made_folder(), ignored);
}

// The folder of `stem`; the first call makes it. One stem a process.
inline const std::filesystem::path& scratch_folder(std::string_view stem) {
  if (!made_folder()) {
    made_folder() = made_scratch_folder(stem);
    std::atexit(remove_scratch_folder);
  }
  return *made_folder();
}

}  // namespace vorn_fuzz
