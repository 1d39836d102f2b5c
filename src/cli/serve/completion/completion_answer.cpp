// The callback side of shell completion: reading the request and writing the
// answer in the format each registration script reads.
//
// Every format starts with one line that says what the shell should do with
// the word under the cursor: "words" (offer the lines that follow) or
// "files PREFIX" (complete file names after PREFIX, and offer the lines that
// follow as well).

#include <charconv>

#include "cli/base/text/escape.hpp"
#include "cli/serve/completion/shell_completion.hpp"

namespace cli {

namespace {

// Descriptions and messages go on one line each.
std::string one_line(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return out;
}

std::string mode_line(const Completion& completion) {
  if (completion.value && completion.value->is_path) return "files " + completion.value->prefix + "\n";
  return "words\n";
}

// bash and fish cannot show a message: a value with nothing to offer shows as
// two entries with no common start, so that TAB lists them and inserts nothing.
bool shows_value_as_entries(const Completion& completion) {
  return completion.candidates.empty() && completion.value && !completion.value->is_path;
}

void add_value_entries(std::string& out, const ExpectedValue& value) {
  out += '<';
  out += value.name;
  out += ">\n(";
  out += value.help.empty() ? std::string("a value") : one_line(value.help);
  out += ")\n";
}

std::string bash_answer(const Completion& completion) {
  std::string out = mode_line(completion);
  for (const Candidate& candidate : completion.candidates) out += candidate.word + "\n";
  if (shows_value_as_entries(completion)) add_value_entries(out, *completion.value);
  return out;
}

std::string fish_answer(const Completion& completion) {
  std::string out = mode_line(completion);
  for (const Candidate& candidate : completion.candidates) {
    out += candidate.word;
    if (!candidate.description.empty()) {
      out += '\t';
      out += one_line(candidate.description);
    }
    out += "\n";
  }
  if (shows_value_as_entries(completion)) add_value_entries(out, *completion.value);
  return out;
}

// zsh: the mode, then a message (or an empty line), then "word:description"
// lines for _describe, which splits at the first ':' that is not escaped.
std::string zsh_answer(const Completion& completion) {
  std::string out = mode_line(completion);
  if (completion.value) {
    std::string message = completion.value->name;
    if (!completion.value->help.empty()) {
      message += ": ";
      message += one_line(completion.value->help);
    }
    // The message is shown with prompt expansion, where '%' starts an escape.
    for (char c : message) {
      out += c;
      if (c == '%') out += '%';
    }
  }
  out += "\n";
  for (const Candidate& candidate : completion.candidates) {
    for (char c : candidate.word) {
      if (c == ':' || c == '\\') out += '\\';
      out += c;
    }
    if (!candidate.description.empty()) {
      out += ':';
      out += one_line(candidate.description);
    }
    out += "\n";
  }
  return out;
}

}  // namespace

std::optional<Shell> shell_named(std::string_view name) {
  if (name == "bash") return Shell::Bash;
  if (name == "zsh") return Shell::Zsh;
  if (name == "fish") return Shell::Fish;
  return std::nullopt;
}

Result<CompletionRequest, std::string> read_completion_request(std::span<const std::string> args) {
  if (args.size() < 3 || args[0] != "--") {
    return Unexpected<std::string>("expected the arguments '-- INDEX WORD0 WORD1 ...'");
  }
  const std::string& index_text = args[1];
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
  if (error != std::errc() || end != index_text.data() + index_text.size()) {
    return Unexpected<std::string>("the cursor index " + cli::quoted(index_text) + " is not a number");
  }
  std::span<const std::string> words = args.subspan(2);
  if (index == 0 || index >= words.size()) {
    return Unexpected<std::string>("the cursor index " + cli::quoted(index_text) +
                                   " names no word after the program name");
  }
  CompletionRequest request;
  request.words.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(index));
  request.current = words[index];
  return request;
}

std::string render_completion(Shell shell, const Completion& completion) {
  switch (shell) {
    case Shell::Bash: return bash_answer(completion);
    case Shell::Zsh: return zsh_answer(completion);
    case Shell::Fish: return fish_answer(completion);
  }
  return {};
}

}  // namespace cli
