// count: lines, words and bytes of files or of standard input, in the manner
// of wc. The second example: after greet, it adds a handler that can fail:
// what it prints for standard error (ToolOutput::print_error) and its exit
// status, beside flags with short names, a declared conflict and a trailing
// list of files.
//
//   count [-l|--lines] [-w|--words] [-c|--bytes] [-m|--chars] [FILE]...
//
// With no flag it counts lines, words and bytes. Each file gets a line of its
// counts and its name, and several files a total; a file that cannot be read
// is named on standard error and the status is 1.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.hpp"

namespace {

// [count-declare]
cli::Command declare_count(cli::Command::allocator_type memory = {}) {
  using cli::Arg;
  cli::Command root("count", memory);
  root.with_about("Count the lines, words and bytes of files").with_version("1.0.0");
  root.add_arg(Arg::flag("lines").with_short('l').with_help("Count lines"))
      .add_arg(Arg::flag("words").with_short('w').with_help("Count words"))
      .add_arg(Arg::flag("bytes").with_short('c').with_help("Count bytes"))
      .add_arg(Arg::flag("chars")
                   .with_short('m')
                   .with_conflicts("bytes")  // both count the same text, differing only in how UTF-8 counts
                   .with_help("Count characters of UTF-8 text"))
      .add_arg(Arg::positional("files", "FILE")
                   .with_trailing()
                   .with_help("The files to read; standard input when none is given"));
  return root;
}
// [count-declare]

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
    line += cli::escaped(name);  // a file name is shown as any word the user typed
  }
  return line + "\n";
}

std::string read_all(std::istream& in) {
  const std::istreambuf_iterator<char> begin(in);
  const std::istreambuf_iterator<char> end;
  return {begin, end};
}

// Standard input byte for byte (on Windows too, where std::cin would turn CRLF into "\n").
std::optional<std::string> read_input() {
  std::string text;
  char buffer[65536];
  while (true) {
    const std::ptrdiff_t got = cli::read_bytes(STDIN_FILENO, buffer);
    if (got == 0) return text;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<std::string> read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return read_all(in);
}

// The handler: the counts of each file, or of standard input. cli::run_tool
// prints what it printed, and serves help, errors and running out of memory.
int count_files(cli::Matches& matches, cli::ToolOutput& output) {
  // Flags always hold a value: true when given, false otherwise.
  Wanted wanted{.lines = *matches.take_one<bool>("lines"),
                .words = *matches.take_one<bool>("words"),
                .bytes = *matches.take_one<bool>("bytes"),
                .chars = *matches.take_one<bool>("chars")};
  if (!wanted.lines && !wanted.words && !wanted.bytes && !wanted.chars) wanted = {true, true, true, false};
  const std::vector<std::string> files = matches.take_all("files").value_or(std::vector<std::string>{});

  if (files.empty()) {
    const std::optional<std::string> text = read_input();
    if (!text) {
      output.print_error(std::string("count: cannot read standard input: ") + std::strerror(errno) + "\n");
      return 1;
    }
    output.print(counts_line(count(*text), wanted, {}));
    return 0;
  }
  std::string out;
  std::string failures;
  Counts total;
  for (const std::string& name : files) {
    const std::optional<std::string> text = read_file(name);
    if (!text) {
      failures += "count: cannot read " + cli::quoted(name) + ": " + std::strerror(errno) + "\n";
      continue;
    }
    const Counts counts = count(*text);
    total.add(counts);
    out += counts_line(counts, wanted, name);
  }
  if (files.size() > 1) out += counts_line(total, wanted, "total");
  output.print(std::move(out));
  output.print_error(failures);
  return failures.empty() ? 0 : 1;
}

}  // namespace

// count serves its command line alone: none of the variables' modes is linked
// into it, and it stays as small as a tool on the bare parse.
int main(int argc, char** argv) {
  // The grammar on the stack (the parse's matches are in run_tool's own arena):
  // a command line that fits costs no heap allocation.
  cli::ParseArena<> arena;
  return cli::run_tool(declare_count(arena), count_files, argc, argv, cli::command_line_only);
}
