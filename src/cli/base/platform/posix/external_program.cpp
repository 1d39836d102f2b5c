// External programs on POSIX: PATH split at ':', run by posix_spawn.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/base/platform/external_program.hpp"

extern "C" char** environ;  // NOLINT(readability-redundant-declaration): unistd.h declares it only with _GNU_SOURCE

namespace cli::platform {
namespace {

// The folders PATH names, an empty entry as the working directory; none when PATH is unset.
std::vector<std::string> path_folders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe): read before any thread starts
  if (path == nullptr) return folders;
  std::string_view rest(path);
  while (true) {
    const std::size_t colon = rest.find(':');
    // At the last entry `colon` is npos, so substr() takes all that is left. "a::b" gives "a", "."
    // and "b"; a PATH that is set but empty gives just ".".
    const std::string_view entry = rest.substr(0, colon);
    folders.emplace_back(entry.empty() ? "." : entry);
    // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing and
    // repeat the last entry forever.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

// stat() follows symbolic links, so a link to a program counts. The regular-file test is needed
// because directories commonly carry execute permission too, which there means search.
bool is_executable_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string joined(const std::string& folder, std::string_view file) {
  std::string path = folder;
  if (!path.ends_with('/')) path += '/';
  path += file;
  return path;
}

}  // namespace

std::optional<ExternalProgram> find_external_program(std::string_view prefix, std::string_view name) {
  // A slash in the name would make the joined path lead into another directory than the PATH
  // folder being searched.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const std::string file = std::string(prefix) + std::string(name);
  for (const std::string& folder : path_folders()) {
    std::string path = joined(folder, file);
    if (is_executable_file(path)) return ExternalProgram{std::string(name), std::move(path)};
  }
  return std::nullopt;
}

std::vector<ExternalProgram> external_programs(std::string_view prefix) {
  std::vector<ExternalProgram> found;
  for (const std::string& folder : path_folders()) {
    std::error_code code;
    // The error_code overloads keep a missing or unreadable folder from throwing: its loop ends
    // and the search goes on with the next folder.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
      const std::string file = it->path().filename().string();
      if (file.size() <= prefix.size() || !file.starts_with(prefix)) continue;
      std::string name = file.substr(prefix.size());
      // Only executable files are recorded, so a file without execute permission does not hide a
      // program of the same name in a later folder, just as in find_external_program().
      if (std::ranges::any_of(found, [&name](const ExternalProgram& p) { return p.name == name; })) continue;
      std::string path = joined(folder, file);
      if (is_executable_file(path)) found.push_back({std::move(name), std::move(path)});
    }
  }
  std::ranges::sort(found, {}, &ExternalProgram::name);
  return found;
}

Result<int, std::string> run_external_program(const std::string& path, std::span<const std::string> args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers refer to the strings in `args`, which must stay unchanged until the spawn
  // returns; the null pushed after them marks the end of the list.
  for (const std::string& word : args) argv.push_back(const_cast<char*>(word.c_str()));  // NOLINT: posix_spawn's type
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn() returns the error number itself, so errno is not consulted here, unlike after
  // waitpid() below.
  if (failed != 0) return Unexpected(std::generic_category().message(failed));
  int raw = 0;
  pid_t waited = 0;
  // A signal handled by this process can interrupt the wait while the child still runs, so EINTR
  // means wait again.
  while ((waited = ::waitpid(child, &raw, 0)) < 0 && errno == EINTR) {
  }
  if (waited != child) return Unexpected(std::generic_category().message(errno));
  // With no wait options, waitpid() reports only a child that has ended, by a signal or by
  // exiting. A child ended by SIGTERM (15) gives 143, and one that exits with 3 gives 3.
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
}

}  // namespace cli::platform

namespace cli::detail {
// Initialised by position, so the order must follow the fields: find, list, run.
const ExternalProgramRunner external_program_runner{&platform::find_external_program, &platform::external_programs,
                                                    &platform::run_external_program};
}  // namespace cli::detail
