/*
 * Works out what could be typed at the cursor of a half-written command line. The words before the
 * cursor are replayed one by one against the command tree, leaving a small state: the current
 * command, which of its arguments are given, and whether a value is still owed. That state then
 * decides what the unfinished word can become: candidate words, a description of the expected
 * value, or both. Reading has to finish before answering, and a word that is refused makes the
 * whole answer empty. The state points into the command tree, so the tree must stay in place and
 * unchanged throughout.
 */
#include "cli/complete/complete.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "cli/declare/built_in_entries.hpp"
#include "cli/output/arg_name.hpp"
#include "cli/output/help_page.hpp"
#include "cli/read/word_shape.hpp"

namespace cli {

namespace {

using built_in::help_long;
using built_in::help_subcommand;
using built_in::version_long;

// The command level that the words before the cursor stand in. Only the
// deepest level matters: a parent's arguments cannot follow its subcommand.
struct Level {
  // `given` gets one slot per argument of `cmd`, in declaration order, which is the numbering
  // index_of() relies on.
  Level(const Command& cmd, std::size_t d) : command(&cmd), depth(d), given(cmd.args().size(), false) {}

  const Command* command;
  std::size_t depth;
  std::vector<bool> given;  // per argument
  // Counts completed single-value positionals only; a trailing list is tracked by `open_trailing`
  // instead and never raises it.
  std::size_t positionals_filled = 0;
  const Arg* open_trailing = nullptr;  // a trailing list that has its first value
  bool options_ended = false;          // after "--"
};

// `prefix` is the part of the current word that stands before the value, and `partial` is what has
// been typed of the value itself. For a value that is a word of its own the prefix is empty.
ExpectedValue expected(const Arg& arg, std::string prefix, std::string_view partial) {
  return {value_name_of(arg), help_with_default(arg), arg.kind == ValueKind::Path, std::move(prefix),
          std::string(partial)};
}

class Reader {
 public:
  explicit Reader(const Command& root) : level_(root, 0) {}

  // Reads the words before the cursor as the parser does; false after a word
  // that the parse would refuse or that ends it.
  bool read(std::span<const std::string> words) {
    // `i` goes down by reference because an option may consume the following word as its value;
    // the loop then continues after that word.
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!read_word(words, i)) return false;
    }
    return true;
  }

  // The checks run from the most binding state to the least: a help chain, an owed option value
  // and an open trailing list each settle the answer alone, so the word is not examined as an
  // option or subcommand in those states.
  [[nodiscard]] Completion answer(std::string_view current) const {
    Completion out;
    if (help_target_ != nullptr) {
      add_subcommands(out, *help_target_, current);
      return out;
    }
    if (awaiting_ != nullptr) {
      out.value = expected(*awaiting_, {}, current);
      return out;
    }
    if (level_.open_trailing != nullptr) {
      out.value = expected(*level_.open_trailing, {}, current);
      return out;
    }
    if (!level_.options_ended && looks_like_option(current)) {
      if (current.starts_with("--")) {
        answer_long(out, current);
      } else {
        answer_short(out, current);
      }
      return out;
    }
    // Subcommands and a positional are not exclusive: a command that has both yields candidates
    // and an expected value in the same answer.
    const Arg* positional = next_positional();
    if (!level_.options_ended && command().has_subcommands()) {
      add_subcommands(out, command(), current);
      if (entries().help_subcommand && help_subcommand.starts_with(current))
        out.candidates.push_back({std::string(help_subcommand), std::string(built_in::help_subcommand_text)});
    }
    if (positional != nullptr) out.value = expected(*positional, {}, current);
    // With nothing else to come, a bare "-" or an empty word lists the options.
    const bool nothing_else = !command().has_subcommands() && positional == nullptr;
    if (!level_.options_ended && (current == "-" || (current.empty() && nothing_else))) add_options(out, current);
    return out;
  }

 private:
  const Command& command() const { return *level_.command; }
  BuiltInEntries entries() const { return built_in_entries(command(), level_.depth); }
  // Pointer distance within the current command's argument array. `arg` must be a reference into
  // that array; a copy, or an argument of another command, would give a meaningless index.
  std::size_t index_of(const Arg& arg) const { return static_cast<std::size_t>(&arg - command().args().data()); }

  bool read_word(std::span<const std::string> words, std::size_t& i) {
    const std::string& word = words[i];
    if (help_target_ != nullptr) return read_help_target(word);
    // Once a trailing list has its first value, every later word belongs to it, even "--" or one
    // shaped like an option.
    if (level_.open_trailing != nullptr) return true;
    if (!level_.options_ended) {
      if (word == "--") {
        level_.options_ended = true;
        return true;
      }
      if (word.starts_with("--")) return read_long(std::string_view(word).substr(2), words, i);
      if (looks_like_option(word)) return read_short(word, words, i);
      if (command().has_subcommands()) {
        if (const Command* sub = command().find_subcommand(word)) {
          // Replacing the whole level drops the parent's given arguments, its positional count and
          // its "--" state.
          level_ = Level(*sub, level_.depth + 1);
          return true;
        }
        if (word == help_subcommand && entries().help_subcommand) {
          help_target_ = &command();
          help_depth_ = level_.depth;
          return true;
        }
        // A word that names no subcommand is still accepted when a positional is waiting; it falls
        // through and fills that one.
        if (next_positional() == nullptr) return false;
      }
    }
    const Arg* arg = next_positional();
    if (arg == nullptr) return false;
    level_.given[index_of(*arg)] = true;
    if (arg->trailing) {
      level_.open_trailing = arg;
    } else {
      ++level_.positionals_filled;
    }
    return true;
  }

  // `help live start`: each word names a subcommand of the one before.
  bool read_help_target(const std::string& word) {
    if (const Command* sub = help_target_->find_subcommand(word)) {
      help_target_ = sub;
      ++help_depth_;
      return true;
    }
    // A further `help` word is accepted without moving the target, provided the target has that
    // built-in subcommand.
    return word == help_subcommand && built_in_entries(*help_target_, help_depth_).help_subcommand;
  }

  bool read_long(std::string_view body, std::span<const std::string> words, std::size_t& i) {
    // For "jobs=4" `eq` is 4 and the name is "jobs". Without "=" `eq` is npos, and substr then
    // keeps the whole body.
    const std::size_t eq = body.find('=');
    const Arg* arg = command().find_long(body.substr(0, eq));
    // Unknown, or --help / --version, which end the parse.
    if (arg == nullptr) return false;
    return read_named(*arg, eq != std::string_view::npos, words, i);
  }

  bool read_short(std::string_view word, std::span<const std::string> words, std::size_t& i) {
    for (std::size_t at = 1; at < word.size(); ++at) {
      const Arg* arg = command().find_short(word[at]);
      if (arg == nullptr) return false;  // unknown, or -h / -V
      if (arg->is_flag()) {
        if (!read_named(*arg, false, words, i)) return false;
        continue;
      }
      // An option takes the rest of the word ("-mdone", "-m=done") or the next word.
      return read_named(*arg, at + 1 < word.size(), words, i);
    }
    return true;
  }

  // Records one named argument; `attached` means a value stands in the same word. Returns false
  // for an argument already given, a flag with a value ("--quiet=x"), or an option followed by a
  // word shaped like another option.
  bool read_named(const Arg& arg, bool attached, std::span<const std::string> words, std::size_t& i) {
    if (level_.given[index_of(arg)]) return false;
    level_.given[index_of(arg)] = true;
    if (arg.is_flag()) return !attached;
    if (attached) return true;
    if (i + 1 == words.size()) {
      awaiting_ = &arg;  // its value is the word under the cursor
      return true;
    }
    if (looks_like_option(words[i + 1])) return false;
    ++i;
    return true;
  }

  // Picks by declaration order, skipping named arguments: with one positional filled, the second
  // one declared is returned. Null when all are filled.
  const Arg* next_positional() const {
    std::size_t rank = 0;
    for (const Arg& arg : command().args()) {
      if (!arg.is_positional()) continue;
      if (rank++ == level_.positionals_filled) return &arg;
    }
    return nullptr;
  }

  // Given already, or in conflict with one given (declared on either side).
  bool ruled_out(const Arg& arg) const { return ruled_out(arg, level_.given); }
  // Takes the given set as a parameter so that answer_short() can test against letters of the
  // unfinished word as well as the words already read.
  bool ruled_out(const Arg& arg, const std::vector<bool>& given) const {
    if (given[index_of(arg)]) return true;
    for (const Arg& other : command().args()) {
      if (!given[index_of(other)]) continue;
      if (std::ranges::find(other.conflicts, arg.id) != other.conflicts.end()) return true;
      if (std::ranges::find(arg.conflicts, other.id) != arg.conflicts.end()) return true;
    }
    return false;
  }

  static void add_subcommands(Completion& out, const Command& parent, std::string_view current) {
    for (const Command& sub : parent.subcommands()) {
      if (!sub.is_hidden() && sub.name().starts_with(current))
        out.candidates.push_back({std::string(sub.name()), std::string(sub.about())});
    }
  }

  static void add_if_match(Completion& out, std::string word, std::string description, std::string_view current) {
    if (word.starts_with(current)) out.candidates.push_back({std::move(word), std::move(description)});
  }

  // The prefix test does the selecting: "-" or an empty word lets both short and long forms
  // through, while "--n" leaves only long names beginning with n.
  void add_options(Completion& out, std::string_view current) const {
    for (const Arg& arg : command().args()) {
      if (arg.is_positional() || ruled_out(arg)) continue;
      const std::string help = help_with_default(arg);
      if (arg.short_name != '\0') add_if_match(out, std::string{'-', arg.short_name}, help, current);
      if (!arg.long_name.empty()) add_if_match(out, "--" + std::string(arg.long_name), help, current);
    }
    const BuiltInEntries generated = entries();
    if (generated.help_option) {
      add_if_match(out, std::string{'-', built_in::help_short}, std::string(built_in::help_text), current);
      add_if_match(out, "--" + std::string(help_long), std::string(built_in::help_text), current);
    }
    if (generated.version_option) {
      add_if_match(out, std::string{'-', built_in::version_short}, std::string(built_in::version_text), current);
      add_if_match(out, "--" + std::string(version_long), std::string(built_in::version_text), current);
    }
  }

  // "--na" lists long options; "--name=va" is a value of --name.
  void answer_long(Completion& out, std::string_view current) const {
    const std::size_t eq = current.find('=');
    if (eq == std::string_view::npos) {
      add_options(out, current);
      std::erase_if(out.candidates, [](const Candidate& c) { return !c.word.starts_with("--"); });
      return;
    }
    // For "--name=va" `eq` is 6, so the name is the 4 characters after the dashes, the prefix is
    // "--name=" and the partial value is "va".
    const Arg* arg = command().find_long(current.substr(2, eq - 2));
    if (arg == nullptr || arg->is_flag() || ruled_out(*arg)) return;
    out.value = expected(*arg, std::string(current.substr(0, eq + 1)), current.substr(eq + 1));
  }

  // "-of": a cluster of flags, offered as typed when each may be given;
  // "-mdo": flags up to an option, whose value is the rest.
  void answer_short(Completion& out, std::string_view current) const {
    // A working copy, so that letters earlier in the cluster count as given for the later ones
    // without changing the level. In "-oo" the second letter is therefore ruled out and nothing is
    // offered.
    std::vector<bool> given = level_.given;
    std::string_view description;
    for (std::size_t at = 1; at < current.size(); ++at) {
      const char c = current[at];
      const bool last = at + 1 == current.size();
      const Arg* arg = command().find_short(c);
      if (arg == nullptr) {
        const BuiltInEntries generated = entries();
        // The built-in letters are accepted only at the end of the cluster; anywhere else they end
        // the answer with no candidates.
        if (last && c == built_in::help_short && generated.help_option) {
          description = built_in::help_text;
        } else if (last && c == built_in::version_short && generated.version_option) {
          description = built_in::version_text;
        } else {
          return;
        }
        break;
      }
      // Has to come before the letter is marked, or each argument would rule itself out.
      if (ruled_out(*arg, given)) return;
      given[index_of(*arg)] = true;
      if (!arg->is_flag() && !last) {
        // "-mdo" splits into prefix "-m" and partial "do"; "-m=do" into "-m=" and "do". With "-m="
        // the value starts at the end of the word and the partial is empty.
        const std::size_t value_at = current[at + 1] == '=' ? at + 2 : at + 1;
        out.value = expected(*arg, std::string(current.substr(0, value_at)), current.substr(value_at));
        return;
      }
      // Also reached by an option that is the last letter: "-m" is offered as a word, its value
      // not yet begun. The last letter's text describes the whole cluster.
      description = arg->help;
    }
    out.candidates.push_back({std::string(current), std::string(description)});
  }

  Level level_;
  const Arg* awaiting_ = nullptr;         // an option whose value is the word under the cursor
  const Command* help_target_ = nullptr;  // in a `help` chain: the command its words name so far
  std::size_t help_depth_ = 0;
};

}  // namespace

// The first of `words` is skipped as the program's own name. With no words at all, the answer is
// given for the root command.
Completion complete(const Command& root, std::span<const std::string> words, std::string_view current) {
  Reader reader(root);
  if (!words.empty() && !reader.read(words.subspan(1))) return {};
  return reader.answer(current);
}

}  // namespace cli
