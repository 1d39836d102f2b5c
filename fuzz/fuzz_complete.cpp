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
// judgements share no code with the completer. An input whose first byte is
// 0x80 or more draws a grammar instead (drawn_completion below: options and
// globals offered, possible values with their help). A broken property
// prints the words and aborts.

#include <algorithm>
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
#include "engine_model/drawn_grammar.hpp"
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

// Completion on a grammar drawn as fuzz_engine draws them: a path of
// subcommands (by name or alias), then either the start of an option's long
// name, where every option the command reads (its own and the globals of the
// commands above) must be offered once, and nothing else but the engine's
// own entries; or an option with possible values, where exactly those that
// start with the word typed are offered, in their order, each with its help.
using engine_model::DrawnArg;
using engine_model::DrawnCommand;

[[noreturn]] void drawn_broken(const DrawnCommand& drawn, const Words& words, const std::string& current,
                               const std::string& what) {
  std::string line;
  for (const std::string& word : words) line += " '" + word + "'";
  std::fprintf(stderr, "property broken: %s\ngrammar:\n%swords:%s, then '%s' at the cursor\n", what.c_str(),
               engine_model::describe(drawn).c_str(), line.c_str(), current.c_str());
  std::abort();
}

// A named argument as the command at the end of a path reads it: the names
// by which it is read there (empty where a nearer argument takes one).
struct Reached {
  const DrawnArg* arg;
  std::size_t level;  // of the command that declares it
  std::string long_name;
  char short_name;
  std::string negation;
};

// How often `--name` stands in `text` as a whole word.
std::size_t spelled(const std::string& text, const std::string& name) {
  const std::string word = "--" + name;
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == ',' || text[at - 1] == '[';
    const std::size_t end = at + word.size();
    const bool ends = end == text.size() || std::string_view(" ,=[<\n").find(text[end]) != std::string_view::npos;
    if (starts && ends) ++count;
  }
  return count;
}

// The help of the command at the end of `words` shows every option the
// command reads, its own and the globals above it, by its long name. (Not
// checked: that a name shows once. A global whose negation a nearer level
// also takes is listed with it, and so that name shows twice.)
void check_help(const DrawnCommand& drawn, const cli::Command& root, Words words, const std::vector<Reached>& options) {
  words.emplace_back("--help");
  const cli::Result<cli::Matches, cli::Error> shown = cli::parse(root, words);
  if (shown || shown.error().kind() != cli::ErrorKind::DisplayHelp) {
    drawn_broken(drawn, words, "", "--help shows no help");
  }
  const std::string help = shown.error().message();
  for (const Reached& option : options) {
    if (option.long_name.empty() || spelled(help, option.long_name) > 0) continue;
    drawn_broken(drawn, words, "",
                 "the help does not show '--" + option.long_name + "' (of '" + option.arg->id + "'):\n" + help);
  }
}

void drawn_completion(const std::uint8_t* data, std::size_t size) {
  engine_model::Draw draw(data, size);
  const DrawnCommand drawn = engine_model::draw_grammar(draw);
  const cli::Command root = engine_model::declare(drawn);
  Words words = {"tool"};
  std::vector<const DrawnCommand*> chain = {&drawn};
  while (!chain.back()->subcommands.empty() && draw.chance(70)) {
    const DrawnCommand& sub = chain.back()->subcommands[draw.below(chain.back()->subcommands.size())];
    words.push_back(!sub.aliases.empty() && draw.chance(30) ? sub.aliases.front() : sub.name);
    chain.push_back(&sub);
  }
  // The named arguments the last command reads, each with the level that
  // declares it and the names it is read by: its own, then the globals above,
  // nearest first; a name that a nearer argument takes (as a long name or a
  // negation, or as a short name) is read for that one.
  std::vector<Reached> options;
  for (std::size_t level = chain.size(); level-- > 0;) {
    for (const DrawnArg& arg : chain[level]->args) {
      if (arg.positional() || (level + 1 != chain.size() && !arg.global)) continue;
      const auto taken = [&](const std::string& name) {
        return std::any_of(options.begin(), options.end(), [&](const Reached& nearer) {
          return nearer.arg->long_name == name || nearer.arg->negation == name;
        });
      };
      Reached reached{&arg, level, arg.long_name, arg.short_name, arg.negation};
      if (!reached.long_name.empty() && taken(reached.long_name)) reached.long_name.clear();
      if (!reached.negation.empty() && taken(reached.negation)) reached.negation.clear();
      if (std::any_of(options.begin(), options.end(),
                      [&](const Reached& nearer) { return nearer.arg->short_name == arg.short_name; })) {
        reached.short_name = '\0';
      }
      if (!reached.long_name.empty() || reached.short_name != '\0' || !reached.negation.empty()) {
        options.push_back(std::move(reached));
      }
    }
  }
  std::vector<std::size_t> with_choices;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Reached& option = options[i];
    if (!option.arg->choices.empty() && (!option.long_name.empty() || option.short_name != '\0')) {
      with_choices.push_back(i);
    }
  }

  if (draw.chance(25)) {
    check_help(drawn, root, words, options);
    return;
  }
  if (with_choices.empty() || draw.chance(40)) {
    const std::string current = draw.chance(50) ? "--" : "--" + std::string(1, "acdnpx"[draw.below(6)]);
    const cli::Completion completion = cli::complete(root, words, current);
    for (const Reached& option : options) {
      for (const std::string& name : {option.long_name, option.negation}) {
        if (name.empty() || !("--" + name).starts_with(current)) continue;
        const auto offered = std::count_if(completion.candidates.begin(), completion.candidates.end(),
                                           [&](const cli::Candidate& c) { return c.word == "--" + name; });
        if (offered != 1) {
          drawn_broken(
              drawn, words, current,
              "'--" + name + "' (of '" + option.arg->id + "') is offered " + std::to_string(offered) + " times");
        }
      }
    }
    for (const cli::Candidate& candidate : completion.candidates) {
      if (!candidate.word.starts_with("--")) continue;
      const std::string name = candidate.word.substr(2);
      const bool known = name == "help" || name == "version" ||
                         std::any_of(options.begin(), options.end(),
                                     [&](const Reached& o) { return o.long_name == name || o.negation == name; });
      if (!known)
        drawn_broken(drawn, words, current, "'" + candidate.word + "' is offered, which this command does not read");
    }
    return;
  }
  const Reached& option = options[with_choices[draw.below(with_choices.size())]];
  const DrawnArg& arg = *option.arg;
  words.push_back(option.long_name.empty() ? std::string("-") + option.short_name : "--" + option.long_name);
  const std::string& choice = arg.choices[draw.below(arg.choices.size())];
  const std::string current = choice.substr(0, draw.below(choice.size() + 1));
  const cli::Completion completion = cli::complete(root, words, current);
  const cli::Command* at = &root;
  for (std::size_t i = 1; i <= option.level; ++i) at = at->find_subcommand(chain[i]->name);
  const cli::Arg* declared = at->find_arg(arg.id);
  std::vector<cli::Candidate> expected;
  if (declared == nullptr) drawn_broken(drawn, words, current, "the declaration of '" + arg.id + "' is not found");
  for (const cli::Choice& listed : declared->choices) {
    if (std::string_view(listed.value).starts_with(current)) {
      expected.push_back({std::string(listed.value), std::string(listed.help)});
    }
  }
  if (completion.candidates != expected) {
    std::string got;
    for (const cli::Candidate& c : completion.candidates) got += " '" + c.word + "' (" + c.description + ")";
    std::string want;
    for (const cli::Candidate& c : expected) want += " '" + c.word + "' (" + c.description + ")";
    drawn_broken(drawn, words, current, "offered" + got + "; the possible values of '" + arg.id + "' are" + want);
  }
  if (!completion.value) drawn_broken(drawn, words, current, "no value is expected after " + words.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] >= 0x80) {
    drawn_completion(data + 1, size - 1);
    return 0;
  }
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
