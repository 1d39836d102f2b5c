/*
 * Expands `@path` words depth first, so the words of a file land in the output where the `@` word
 * stood. expand_response_files makes one Expansion for the whole command line; its add reads a
 * file, splits it with response_file_words and calls itself on the resulting words. Nested files
 * thus share one output vector and one record of having met `--`. The first error ends the
 * expansion and is returned in place of the words gathered so far.
 */
#include "cli/parse/read/response_files.hpp"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"

namespace cli {
namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

Error unreadable(std::string_view path, std::string_view why) {
  Error error(ErrorKind::InvalidValue, "cannot read the response file " + cli::quoted(path) + ": " + std::string(why));
  return error;
}

// The text of the file `path`, or why it cannot be read.
Result<std::string, Error> read_file(std::string_view path) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code code;
  // Tested before opening, since on POSIX systems a directory may open as a stream and fail only
  // when read. With `code` passed nothing is thrown; if the path cannot be examined this is false
  // and the open below finds the reason.
  if (std::filesystem::is_directory(file, code)) return Unexpected(unreadable(path, "it is a directory"));
  // The stream reports a failed open without a reason, so errno is cleared first: a value left by
  // an earlier call would otherwise be reported as the cause.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int reason = errno != 0 ? errno : ENOENT;
    return Unexpected(unreadable(path, std::generic_category().message(reason)));
  }
  std::string text;
  char buffer[4096];
  // The last block is usually short, which fails the read but leaves gcount above 0: 5000 bytes
  // come as 4096, then 904, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > max_response_file_size) {
      return Unexpected(unreadable(path, "it is larger than " + std::to_string(max_response_file_size) + " bytes"));
    }
  }
  if (in.bad()) return Unexpected(unreadable(path, "a read failed"));
  // Left in place, the mark would become part of the first word and hide an `@` or a quote at its
  // start.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!is_valid_utf8(text)) return Unexpected(unreadable(path, "it is not UTF-8"));
  return text;
}

class Expansion {
 public:
  explicit Expansion(std::vector<std::string>& out) : out_(out) {}

  Result<void, Error> add(std::string_view word, std::size_t depth) {
    if (ended_ || word.size() < 2 || word.front() != '@') {
      // Stays set when add returns from a file, so a `--` inside a file also protects the words
      // that follow that file on the command line.
      if (word == "--") ended_ = true;
      out_.emplace_back(word);
      return {};
    }
    const std::string_view path = word.substr(1);
    // Words of the command line come with depth 0, so files are read at 0 to 7 and refused at 8.
    // This also ends a file that names itself.
    if (depth >= max_response_file_depth) {
      return Unexpected(unreadable(path, "response files nest deeper than " + std::to_string(max_response_file_depth) +
                                             " (does one name itself?)"));
    }
    Result<std::string, Error> text = read_file(path);
    if (!text) return Unexpected(std::move(text).error());
    for (const std::string& inner : response_file_words(*text)) {
      if (Result<void, Error> added = add(inner, depth + 1); !added) return added;
    }
    return {};
  }

 private:
  std::vector<std::string>& out_;
  bool ended_ = false;
};

}  // namespace

std::vector<std::string> response_file_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from `word` being empty, so that `""` still yields a word while a run of blanks
  // yields none.
  bool in_word = false;
  char quote = '\0';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (i + 1 < text.size()) word += text[++i];  // a backslash at the very end is dropped
      in_word = true;
    } else if (quote != '\0') {
      if (c == quote) {
        quote = '\0';
      } else {
        word += c;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (is_blank(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

const detail::ResponseFileReader detail::response_file_reader{&expand_response_files};

Result<std::vector<std::string>, Error> expand_response_files(std::span<const std::string> args) {
  std::vector<std::string> out;
  out.reserve(args.size());
  if (args.empty()) return out;
  out.push_back(args.front());
  Expansion expansion(out);
  for (const std::string& word : args.subspan(1)) {
    if (Result<void, Error> added = expansion.add(word, 0); !added) return Unexpected(std::move(added).error());
  }
  return out;
}

}  // namespace cli
