// External programs on Windows: PATH split at ';', NAME.exe or NAME.com,
// run by CreateProcessW with a command line the C runtime splits back into
// the same words.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/base/platform/external_program.hpp"
#include "cli/base/platform/utf16.hpp"

namespace cli::platform {
namespace {

// Tried in this order within each folder by find_external_program. Entries stay lower case because
// program_name compares them with a lowered file name.
constexpr std::string_view extensions[] = {".exe", ".com"};

// Accepts ill-formed UTF-8 too: units_of keeps a stray byte as a lone surrogate.
std::wstring wide(std::string_view text) {
  const std::u16string units = utf16::units_of(text);
  return {units.begin(), units.end()};
}

// A lone surrogate in a file name becomes three bytes, which wide() turns back into the same unit.
std::string narrow(const std::wstring& text) {
  const std::u16string units(text.begin(), text.end());
  return utf16::wtf8_of(units);
}

std::vector<std::filesystem::path> path_folders() {
  std::vector<std::filesystem::path> folders;
  const wchar_t* path = _wgetenv(L"PATH");
  if (path == nullptr) return folders;
  std::wstring_view rest(path);
  while (true) {
    const std::size_t semicolon = rest.find(L';');
    const std::wstring_view entry = rest.substr(0, semicolon);
    // Joined to a name, an empty entry would mean the current directory, so "a;;b" gives just two
    // folders.
    if (!entry.empty()) folders.emplace_back(entry);
    if (semicolon == std::wstring_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  return folders;
}

bool is_file(const std::filesystem::path& path) {
  // With an error code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code code;
  return std::filesystem::is_regular_file(path, code);
}

// The name a file gives after the prefix, without its extension; empty when it is not a program.
std::string program_name(const std::filesystem::path& file, std::string_view prefix) {
  std::string name = narrow(file.filename().wstring());
  std::string lower = name;
  std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  for (std::string_view extension : extensions) {
    // The extension matches in either case, the prefix exactly: with prefix "app-", "app-Foo.EXE"
    // gives "Foo". The strict size test refuses "app-.exe", whose name would be empty.
    if (lower.size() > prefix.size() + extension.size() && lower.ends_with(extension) && name.starts_with(prefix)) {
      return name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    }
  }
  return {};
}

// One word as the C runtime reads it back: quoted when it holds a blank or
// a quote or is empty; backslashes doubled where a quote follows them.
void append_quoted(std::wstring& line, const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += word;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A quote after one backslash is written after 2*1+1 = 3 backslashes, read back as one
    // backslash and a literal quote. Before other characters the count is unchanged.
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Trailing backslashes stand before the closing quote; undoubled, an odd number would make that
  // quote literal.
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

}  // namespace

std::optional<ExternalProgram> find_external_program(std::string_view prefix, std::string_view name) {
  // A separator or colon could lead the joined path out of the PATH folder.
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos) return std::nullopt;
  for (const std::filesystem::path& folder : path_folders()) {
    for (std::string_view extension : extensions) {
      const std::filesystem::path path =
          folder / wide(std::string(prefix) + std::string(name) + std::string(extension));
      if (is_file(path)) return ExternalProgram{std::string(name), narrow(path.wstring())};
    }
  }
  return std::nullopt;
}

std::vector<ExternalProgram> external_programs(std::string_view prefix) {
  std::vector<ExternalProgram> found;
  for (const std::filesystem::path& folder : path_folders()) {
    std::error_code code;
    // A folder that cannot be opened, or fails midway, ends its own loop and the search goes on
    // with the next.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
      std::string name = program_name(it->path(), prefix);
      if (name.empty() || !is_file(it->path())) continue;
      // The first file found keeps the name, so an earlier PATH folder hides later ones.
      if (std::ranges::any_of(found, [&name](const ExternalProgram& p) { return p.name == name; })) continue;
      found.push_back({std::move(name), narrow(it->path().wstring())});
    }
  }
  std::ranges::sort(found, {}, &ExternalProgram::name);
  return found;
}

Result<int, std::string> run_external_program(const std::string& path, std::span<const std::string> args) {
  std::wstring line;
  for (const std::string& word : args) {
    // Only the first word meets an empty line, since append_quoted writes even an empty word as
    // two quotes.
    if (!line.empty()) line += L' ';
    append_quoted(line, wide(word));
  }
  const std::wstring application = wide(path);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the mutable buffer. TRUE lets the child
  // inherit inheritable handles.
  if (CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    return Unexpected(std::system_category().message(static_cast<int>(GetLastError())));
  }
  // Blocks without a time limit until the program ends.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  const BOOL read = GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (read == 0) return Unexpected(std::system_category().message(static_cast<int>(GetLastError())));
  // Statuses above INT_MAX turn negative: 0xFFFFFFFF becomes -1.
  return static_cast<int>(status);
}

}  // namespace cli::platform

namespace cli::detail {
const ExternalProgramRunner external_program_runner{&platform::find_external_program, &platform::external_programs,
                                                    &platform::run_external_program};
}  // namespace cli::detail
