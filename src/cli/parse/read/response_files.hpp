#pragma once
/// @file
/// Response files: `tool @args.txt` reads the words of `args.txt` in place of
/// the word `@args.txt`, for a root that declares them (HelpTexts::
/// response_files, command_layers.hpp); cli::parse and completion both read
/// through them.
///
/// The words of a file are split as GCC splits its response files: at
/// blanks (space, tab, line feed, carriage return, vertical tab, form feed);
/// a single or a double quote starts a quoted run, in which blanks are part
/// of the word, ended by the same quote; a backslash anywhere, inside quotes
/// too, takes the next character as it is (`\\` is one backslash, `\'` a
/// quote; one at the very end is dropped); a quoted run the file leaves
/// open ends with it. Quotes only group: `a"b c"d` is the word `ab cd`, and `""` the
/// empty word. A file may name another (`@more.txt`, relative to the working
/// directory as on the command line), to a depth of
/// max_response_file_depth. A file is read whole, up to
/// max_response_file_size bytes, and must be UTF-8 (a leading byte order
/// mark is dropped).
///
/// Left as they are: the program name, `@` alone, and every word after
/// `--` (on the command line or in a file).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/declare/command_layers.hpp"
#include "cli/describe/error/error.hpp"

namespace cli {

/// How deep files may name files: a file named on the command line is at depth 1.
inline constexpr std::size_t max_response_file_depth = 8;
/// The largest file read, in bytes.
inline constexpr std::size_t max_response_file_size = std::size_t{1} << 20U;

/// `args` (program name first) with every `@path` replaced by the words of
/// `path`, or an error (InvalidValue) naming the file that cannot be read:
/// "cannot read the response file 'args.txt': No such file or directory".
[[nodiscard]] Result<std::vector<std::string>, Error> expand_response_files(std::span<const std::string> args);

/// The words of a response file's text, split as above.
[[nodiscard]] std::vector<std::string> response_file_words(std::string_view text);

namespace detail {
/// What the parse calls, through ResponseFiles::reader, at a root that declares them.
struct ResponseFileReader {
  Result<std::vector<std::string>, Error> (*expand)(std::span<const std::string> args);  // expand_response_files
};
}  // namespace detail

}  // namespace cli
