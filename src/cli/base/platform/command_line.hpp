#pragma once
// The program's own command line, and the name of the program it starts
// with, as the system has them. Internal to the engine: read/parse.hpp's
// command_line_words is the entry.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli::platform {

/// The words of `argv`. On Windows, when `argv` is the process's own argument
/// vector (main's), the words are read instead from the wide command line,
/// split as the C runtime splits it, as UTF-8: the vector main() has holds the
/// ANSI code page, in which other characters are already lost.
[[nodiscard]] std::vector<std::string> command_line_words(std::span<const char* const> argv);

/// The name of the program a first word names: its last path component; on
/// Windows, where '\\' separates too, without an ".exe" (any case).
[[nodiscard]] std::string_view program_file_name(std::string_view first_word);

}  // namespace cli::platform
