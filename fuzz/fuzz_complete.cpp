// Fuzz target: shell completion of the vorn command line against its parse.
//
// The input bytes are split at every NUL byte into words; the first is the
// program name, the last the word under the cursor, those between the words
// before it. Properties:
//  - every candidate starts with the word under the cursor;
//  - where the reading of the words before the cursor stopped at one of them
//    (the reference model leaves a word unread, and no value put after them
//    changes the outcome), nothing is offered;
//  - every word offered, put in place of the word under the cursor, is read
//    by the parse as offered: it is not the word the reading stops at, unless
//    it asks for help, and it brings no conflict with a word before it; so is
//    a value where one is expected, after the part of the word that comes
//    before it.
// The model is the one fuzz_parse checks the parse against, so these
// judgements share no code with the completer. A broken property prints the
// words and aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/completion/complete.hpp"
#include "model/reference_model.hpp"
#include "split_words.hpp"
#include "vorn/grammar/root_command.hpp"

namespace {

using Words = std::vector<std::string>;

using vorn_fuzz::split_words;

std::string shown(const Words& words) {
  std::string out;
  for (const std::string& word : words) out += " '" + word + "'";
  return out;
}

[[noreturn]] void broken(const Words& words, const std::string& what) {
  std::fprintf(stderr, "property broken for%s: %s\n", shown(words).c_str(), what.c_str());
  std::abort();
}

// The parse's outcome, compared whole: "ok", or the error's kind and text.
std::string outcome(const cli::Command& root, const Words& words) {
  const cli::Result<cli::Matches, cli::Error> result = cli::parse(root, words);
  if (result) return "ok";
  return std::string(cli::to_string(result.error().kind())) + ": " + result.error().text();
}

bool has_unread(const vorn_model::Prediction& p, std::size_t from, std::size_t to) {
  for (std::size_t n = from; n < to && n < p.roles.size(); ++n) {
    if (p.roles[n].role == vorn_model::Role::Unread) return true;
  }
  return false;
}

// Values of every kind the grammar has, and words of other shapes: when none
// of them put after `words` changes the outcome, the reading stopped.
constexpr std::string_view followers[] = {"7", "x", "--", "-"};

bool nothing_changes_after(const cli::Command& root, const Words& words) {
  const std::string alone = outcome(root, words);
  if (alone == "ok") return false;
  for (std::string_view next : followers) {
    Words longer = words;
    longer.emplace_back(next);
    if (outcome(root, longer) != alone) return false;
  }
  return true;
}

// The reading of `words` stopped at one of the words from index `from` on.
bool stopped_at_or_after(const cli::Command& root, const Words& words, std::size_t from) {
  return has_unread(vorn_model::predict(words), from, words.size()) && nothing_changes_after(root, words);
}

bool is_display(cli::ErrorKind kind) {
  return kind == cli::ErrorKind::DisplayHelp || kind == cli::ErrorKind::DisplayVersion;
}

void check_offered(const cli::Command& root, const Words& before, const std::string& word, const std::string& what) {
  Words with = before;
  with.push_back(word);
  const cli::Result<cli::Matches, cli::Error> result = cli::parse(root, with);
  if (result) return;
  const cli::ErrorKind kind = result.error().kind();
  if (is_display(kind)) return;
  if (stopped_at_or_after(root, with, before.size())) {
    broken(with, what + " was offered, but the parse stops at it: " + result.error().text());
  }
  if (kind == cli::ErrorKind::ArgumentConflict) {
    const cli::Result<cli::Matches, cli::Error> without = cli::parse(root, before);
    if (without || without.error().kind() != cli::ErrorKind::ArgumentConflict) {
      broken(with, what + " was offered, but it conflicts with a word before it: " + result.error().text());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const cli::Command root = vorn::build_root_command();
  Words words = split_words(data, size);
  if (words.size() < 2) return 0;
  const std::string current = words.back();
  words.pop_back();

  const cli::Completion completion = cli::complete(root, words, current);
  for (const cli::Candidate& candidate : completion.candidates) {
    if (!candidate.word.starts_with(current)) {
      broken(words, "the candidate '" + candidate.word + "' does not start with '" + current + "'");
    }
  }
  const bool offers = !completion.candidates.empty() || completion.value.has_value();
  if (offers && stopped_at_or_after(root, words, 1)) {
    broken(words, "something is offered for '" + current + "' where the parse has stopped: " + outcome(root, words));
  }
  for (const cli::Candidate& candidate : completion.candidates) {
    check_offered(root, words, candidate.word, "'" + candidate.word + "'");
  }
  if (completion.value) {
    // "7" is a value of every kind the grammar has.
    check_offered(root, words, completion.value->prefix + "7", "a value of " + completion.value->name);
  }
  return 0;
}
