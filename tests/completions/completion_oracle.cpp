// The engine's answer for a vorn command line, in a form the shell tests can
// read, so that what they expect a shell to offer comes from the engine and
// the tree rather than from a list of names of their own.
//
//   completion_oracle 'vorn poll x '
// splits the line at blanks (a trailing blank makes the word under the cursor
// empty) and prints one line per entry:
//   candidate|WORD
//   value|NAME|HELP              a value that is not a path
//   files|PREFIX|PARTIAL     file names after PREFIX

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/serve/completion/complete.hpp"
#include "vorn/grammar/root_command.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: completion_oracle LINE\n", stderr);
    return 2;
  }
  std::vector<std::string> words;
  std::string word;
  for (char c : std::string_view(argv[1])) {
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  const cli::Command root = vorn::build_root_command();
  const cli::Completion completion = cli::complete(root, words, word);
  std::string out;
  for (const cli::Candidate& candidate : completion.candidates) out += "candidate|" + candidate.word + "\n";
  if (completion.value) {
    const cli::ExpectedValue& value = *completion.value;
    if (value.is_path) {
      out += "files|" + value.prefix + "|" + value.partial + "\n";
    } else {
      out += "value|" + value.name + "|" + value.help + "\n";
    }
  }
  return std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
