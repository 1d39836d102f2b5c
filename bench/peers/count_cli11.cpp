// count on CLI11: the same tool as examples/count.cpp (the same flags, the
// same conflict, files as positionals, the same counts and messages), written
// against CLI11 instead of the engine, as the peer that bench/cost/ measures
// the engine's compile time and program size against. A benchmark subject
// only: nothing builds, installs or tests it but those scripts.
//
//   count [-l|--lines] [-w|--words] [-c|--bytes] [-m|--chars] [FILE]...
//
// Where it differs, it is CLI11's own: its help and error texts, options read
// after the files too (the engine's trailing list takes every later word), and
// file names printed as given (the engine's example escapes control characters).

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Wanted {
  bool lines = false;
  bool words = false;
  bool bytes = false;
  bool chars = false;
};

struct Counts {
  std::size_t lines = 0;
  std::size_t words = 0;
  std::size_t bytes = 0;
  std::size_t chars = 0;

  void add(const Counts& other) {
    lines += other.lines;
    words += other.words;
    bytes += other.bytes;
    chars += other.chars;
  }
};

Counts count(std::string_view text) {
  Counts counts;
  counts.bytes = text.size();
  bool in_word = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') ++counts.lines;
    if ((byte & 0xC0U) != 0x80U) ++counts.chars;  // every byte but a continuation starts a character
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    if (!blank && !in_word) ++counts.words;
    in_word = !blank;
  }
  return counts;
}

std::string counts_line(const Counts& counts, const Wanted& wanted, std::string_view name) {
  std::string line;
  const auto column = [&line](std::size_t number) {
    if (!line.empty()) line += ' ';
    line += std::to_string(number);
  };
  if (wanted.lines) column(counts.lines);
  if (wanted.words) column(counts.words);
  if (wanted.chars) column(counts.chars);
  if (wanted.bytes) column(counts.bytes);
  if (!name.empty()) {
    line += ' ';
    line += name;
  }
  return line + "\n";
}

std::string read_all(std::istream& in) {
  const std::istreambuf_iterator<char> begin(in);
  const std::istreambuf_iterator<char> end;
  return {begin, end};
}

std::optional<std::string> read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return read_all(in);
}

// Writes all of text, as the engine's cli::emit does: 74 when it cannot.
int emit(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return 74;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int run(int argc, char** argv) {
  CLI::App app{"Count the lines, words and bytes of files", "count"};
  app.set_version_flag("-V,--version", "1.0.0");
  Wanted wanted;
  std::vector<std::string> files;
  app.add_flag("-l,--lines", wanted.lines, "Count lines");
  app.add_flag("-w,--words", wanted.words, "Count words");
  CLI::Option* bytes = app.add_flag("-c,--bytes", wanted.bytes, "Count bytes");
  // Bytes and characters differ only in how UTF-8 is counted: ask for one.
  app.add_flag("-m,--chars", wanted.chars, "Count characters of UTF-8 text")->excludes(bytes);
  app.add_option("FILE", files, "The files to read; standard input when none is given");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);  // help and version are 0; a usage error is 2, as on the engine
    return status == 0 ? 0 : 2;
  }

  if (!wanted.lines && !wanted.words && !wanted.bytes && !wanted.chars) wanted = {true, true, true, false};
  std::string out;
  std::string failures;
  if (files.empty()) {
    out = counts_line(count(read_all(std::cin)), wanted, {});
  }
  Counts total;
  for (const std::string& name : files) {
    const std::optional<std::string> text = read_file(name);
    if (!text) {
      failures += "count: cannot read '" + name + "': " + std::strerror(errno) + "\n";
      continue;
    }
    const Counts counts = count(*text);
    total.add(counts);
    out += counts_line(counts, wanted, name);
  }
  if (files.size() > 1) out += counts_line(total, wanted, "total");

  if (const int status = emit(STDOUT_FILENO, out); status != 0) return status;
  if (failures.empty()) return 0;
  const int status = emit(STDERR_FILENO, failures);
  return status != 0 ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    static constexpr char message[] = "count: out of memory\n";
    (void)::write(STDERR_FILENO, message, sizeof message - 1);
    return 71;
  }
}
