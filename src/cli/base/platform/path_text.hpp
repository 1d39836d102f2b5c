#pragma once
/// @file
/// Paths as text: the one place where a word of the command line becomes a
/// std::filesystem::path and a path becomes text again.
///
/// On POSIX systems a path is bytes, and both directions keep them as they
/// are. On Windows a path is UTF-16: a word is read as UTF-8, a lone surrogate
/// as the three bytes the command line gives it (WTF-8, see
/// command_line_words), and a byte that belongs to no character as the lone
/// surrogate U+DC80 to U+DCFF standing for it; a path is written back the
/// same way. So every path round-trips exactly (text and back gives the same
/// path), words of bytes that are not UTF-8 keep their bytes as on POSIX, and
/// text forms and JSON show the UTF-8 form. (A std::filesystem::path built
/// from a std::string would be read in the ANSI code page there.)

#include <filesystem>
#include <string>
#include <string_view>

namespace cli {

/// The path `word` names.
[[nodiscard]] std::filesystem::path path_from_text(std::string_view word);

/// `path` as text: its bytes on POSIX systems, its UTF-8 form on Windows.
[[nodiscard]] std::string path_text(const std::filesystem::path& path);

}  // namespace cli
