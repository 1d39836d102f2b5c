#include "cli/serve/completion/complete.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "cli/base/platform/external_program.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/help_page.hpp"
#include "cli/parse/read/lexer.hpp"
#include "cli/parse/read/negative_positional.hpp"
#include "cli/parse/read/reader.hpp"
#include "cli/parse/values/number.hpp"

namespace cli {

namespace {

using built_in::help_long;
using built_in::help_subcommand;
using built_in::version_long;

ExpectedValue expected(const Arg& arg, std::string prefix, std::string_view partial) {
  return {value_name_of(arg), help_with_default(arg), arg.kind == ValueKind::Path, std::move(prefix),
          std::string(partial)};
}

// The value expected at the cursor, and the possible values that start as typed.
void offer_value(Completion& out, const Arg& arg, std::string prefix, std::string_view partial) {
  for (const Choice& choice : arg.choices) {
    if (choice.value.starts_with(partial))
      out.candidates.push_back({prefix + std::string(choice.value), std::string(choice.help)});
  }
  out.value = expected(arg, std::move(prefix), partial);
}

// The word of a partly typed option before the value it holds: "--file=" of
// "--file=no", "-om=" of "-om=he".
std::string_view before_value(std::string_view word, std::string_view value) {
  return word.substr(0, word.size() - value.size());
}

// Given already (and not to be given again), or in conflict with one given
// (declared on either side), among the arguments of `command`.
bool ruled_out(const Command& command, const std::vector<bool>& given, const Arg& arg) {
  const auto index_of = [&](const Arg& a) { return static_cast<std::size_t>(&a - command.args().data()); };
  if (given[index_of(arg)] && arg.repeat == Repeat::Refuse) return true;
  for (const Arg& other : command.args()) {
    if (!given[index_of(other)]) continue;
    if (std::ranges::find(other.conflicts, arg.id) != other.conflicts.end()) return true;
    if (std::ranges::find(arg.conflicts, other.id) != arg.conflicts.end()) return true;
  }
  // A group that takes at most one member, of which another is given.
  for (const ArgGroup& group : command.groups()) {
    if (group.multiple || std::ranges::find(group.members, arg.id) == group.members.end()) continue;
    for (std::string_view member : group.members) {
      const Arg* other = command.find_arg(member);
      if (other != nullptr && other != &arg && given[index_of(*other)]) return true;
    }
  }
  return false;
}

// What the word under the cursor may become, where the parse reader left the
// words before it: the deepest level's arguments, and the global ones of
// every level above.
class Answer {
 public:
  explicit Answer(const detail::CursorState& state) : state_(state), given_(state.level.given_at.size()) {
    for (std::size_t a = 0; a < given_.size(); ++a) given_[a] = state.level.given_at[a] != 0;
    above_given_.reserve(state.above.size());
    for (const detail::LevelAbove& above : state.above) above_given_.push_back(above.given);
  }

  [[nodiscard]] Completion to(std::string_view current) const {
    Completion out;
    const detail::Level& level = state_.level;
    if (state_.help) {
      add_subcommands(out, *state_.help->command, current);
      return out;
    }
    if (state_.awaiting_value != nullptr) {
      offer_value(out, *state_.awaiting_value, {}, current);
      return out;
    }
    if (level.open_trailing != nullptr) {
      offer_value(out, *level.open_trailing, {}, current);
      return out;
    }
    const Token token = lex(current);
    const Arg* positional = level.next_positional();
    if (!level.options_ended && token.is_option()) {
      if (token.kind == TokenKind::ShortCluster && negative_value(current)) {
        offer_value(out, *positional, {}, current);
      } else if (token.kind == TokenKind::ShortCluster) {
        answer_short(out, token);
      } else {
        answer_long(out, token);
      }
      return out;
    }
    if (!level.options_ended && command().has_subcommands()) {
      add_subcommands(out, command(), current);
      if (const ExternalSubcommands* external = command().external_subcommands(); external && state_.depth == 0) {
        add_external_subcommands(out, *external, current);
      }
      if (entries().help_subcommand && help_subcommand.starts_with(current))
        out.candidates.push_back({std::string(help_subcommand), std::string(built_in::help_subcommand_text)});
    }
    if (positional != nullptr) offer_value(out, *positional, {}, current);
    // With nothing else to come, a bare "-" or an empty word lists the options.
    const bool nothing_else = !command().has_subcommands() && positional == nullptr;
    if (!level.options_ended && (token.kind == TokenKind::LoneDash || (current.empty() && nothing_else))) {
      add_options(out, current);
    }
    return out;
  }

 private:
  // A global argument of a level above, and that level's place in state_.above.
  struct Global {
    const Arg* arg = nullptr;
    std::size_t level = 0;
  };

  const Command& command() const { return *state_.level.command; }
  BuiltInEntries entries() const { return built_in_entries(command(), state_.depth); }
  std::size_t index_of(const Arg& arg) const { return static_cast<std::size_t>(&arg - command().args().data()); }

  bool ruled_out(const Arg& arg) const { return cli::ruled_out(command(), given_, arg); }
  bool ruled_out(const Global& global, const std::vector<std::vector<bool>>& given) const {
    return cli::ruled_out(*state_.above[global.level].command, given[global.level], *global.arg);
  }

  // The global arguments of the levels above, the root's first.
  std::vector<Global> globals() const {
    std::vector<Global> found;
    for (std::size_t d = 0; d < state_.above.size(); ++d) {
      for (const Arg& arg : state_.above[d].command->args()) {
        if (arg.global) found.push_back({&arg, d});
      }
    }
    return found;
  }

  // `-3` where the reader would take it as the next positional's value.
  bool negative_value(std::string_view word) const {
    if (!detail::may_start_a_number(word[1]) || !detail::fills_signed_positional(state_.level, word)) return false;
    return std::ranges::none_of(globals(), [&](const Global& global) { return global.arg->short_name == word[1]; });
  }

  static void add_subcommands(Completion& out, const Command& parent, std::string_view current) {
    for (const Command& sub : parent.subcommands()) {
      if (!sub.is_hidden() && sub.name().starts_with(current))
        out.candidates.push_back({std::string(sub.name()), std::string(sub.about())});
    }
  }

  // The programs `ROOT-NAME` on PATH that name no declared subcommand.
  [[gnu::cold]] void add_external_subcommands(Completion& out, const ExternalSubcommands& external,
                                              std::string_view current) const {
    const std::string prefix = std::string(command().name()) + "-";
    for (platform::ExternalProgram& program : external.runner->list(prefix)) {
      if (!program.name.starts_with(current) || command().find_subcommand(program.name) != nullptr) continue;
      out.candidates.push_back({std::move(program.name), std::string(external_subcommand_text)});
    }
  }

  static void add_if_match(Completion& out, std::string word, std::string description, std::string_view current) {
    if (word.starts_with(current)) out.candidates.push_back({std::move(word), std::move(description)});
  }

  void add_options(Completion& out, std::string_view current) const {
    for (const Arg& arg : command().args()) {
      if (arg.is_positional() || ruled_out(arg)) continue;
      const std::string help = help_with_default(arg);
      if (arg.short_name != '\0') add_if_match(out, std::string{'-', arg.short_name}, help, current);
      if (!arg.long_name.empty()) add_if_match(out, "--" + std::string(arg.long_name), help, current);
      if (!arg.negation.empty()) add_if_match(out, "--" + std::string(arg.negation), help, current);
    }
    add_globals(out, current);
    const BuiltInEntries generated = entries();
    if (generated.help_option) {
      add_if_match(out, std::string{'-', built_in::help_short}, std::string(built_in::help_option_text), current);
      add_if_match(out, "--" + std::string(help_long), std::string(built_in::help_option_text), current);
    }
    if (generated.version_option) {
      add_if_match(out, std::string{'-', built_in::version_short}, std::string(built_in::version_text), current);
      add_if_match(out, "--" + std::string(version_long), std::string(built_in::version_text), current);
    }
  }

  // The global arguments of the levels above that may still be given, where
  // neither this level's own nor a nearer level's globals take their names:
  // each word is offered once, for the argument the reader takes it for.
  void add_globals(Completion& out, std::string_view current) const {
    const std::vector<Global> all = globals();
    for (std::size_t g = 0; g < all.size(); ++g) {
      const Arg& arg = *all[g].arg;
      if (ruled_out(all[g], above_given_)) continue;
      const auto nearer_takes = [&](std::string_view name, char short_name) {
        return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(g) + 1, all.end(), [&](const Global& nearer) {
          const Arg& other = *nearer.arg;
          return nearer.level > all[g].level &&
                 (short_name != '\0' ? other.short_name == short_name
                                     : other.long_name == name || other.negation == name);
        });
      };
      const std::string help = help_with_default(arg);
      if (arg.short_name != '\0' && command().find_short(arg.short_name) == nullptr &&
          !nearer_takes({}, arg.short_name)) {
        add_if_match(out, std::string{'-', arg.short_name}, help, current);
      }
      for (const std::string_view name : {arg.long_name, arg.negation}) {
        if (!name.empty() && !takes_long_name(name) && !nearer_takes(name, '\0')) {
          add_if_match(out, "--" + std::string(name), help, current);
        }
      }
    }
  }

  // Whether this level's own arguments take `name` as a long name or a negation.
  bool takes_long_name(std::string_view name) const {
    return command().find_long(name) != nullptr ||
           std::ranges::any_of(command().args(), [&](const Arg& own) { return own.negation == name; });
  }

  // The global argument of a level above named `long_name` (or with short
  // name `short_name`) that may still be given as `given` stands; none else.
  std::optional<Global> find_global(std::string_view long_name, char short_name,
                                    const std::vector<std::vector<bool>>& given) const {
    for (const Global& global : globals()) {
      const Arg& arg = *global.arg;
      if ((!long_name.empty() && arg.long_name == long_name) || (short_name != '\0' && arg.short_name == short_name)) {
        if (ruled_out(global, given)) return std::nullopt;
        return global;
      }
    }
    return std::nullopt;
  }

  // "--na" lists long options; "--name=va" is a value of --name.
  void answer_long(Completion& out, const Token& token) const {
    const auto [name, value] = token.long_parts();
    if (!value) {
      add_options(out, token.word);
      std::erase_if(out.candidates, [](const Candidate& c) { return !c.word.starts_with("--"); });
      return;
    }
    const Arg* arg = command().find_long(name);
    if (arg == nullptr) {
      const std::optional<Global> global = find_global(name, '\0', above_given_);
      if (!global || global->arg->takes_no_value()) return;
      arg = global->arg;
    } else if (arg->takes_no_value() || ruled_out(*arg)) {
      return;
    }
    offer_value(out, *arg, std::string(before_value(token.word, *value)), *value);
  }

  // "-of": a cluster of flags, offered as typed when each may be given;
  // "-mdo": flags up to an option, whose value is the rest.
  void answer_short(Completion& out, const Token& token) const {
    const std::string_view current = token.word;
    std::vector<bool> given = given_;
    std::vector<std::vector<bool>> above_given = above_given_;
    std::string_view description;
    for (std::size_t at = 1; at < current.size(); ++at) {
      const char c = token.short_at(at);
      const bool last = at + 1 == current.size();
      const Arg* arg = command().find_short(c);
      if (arg == nullptr) {
        const BuiltInEntries generated = entries();
        if (last && c == built_in::help_short && generated.help_option) {
          description = built_in::help_option_text;
          break;
        }
        if (last && c == built_in::version_short && generated.version_option) {
          description = built_in::version_text;
          break;
        }
        const std::optional<Global> global = find_global({}, c, above_given);
        if (!global) return;
        arg = global->arg;
        above_given[global->level][static_cast<std::size_t>(arg - state_.above[global->level].command->args().data())] =
            true;
      } else {
        if (ruled_out(*arg, given)) return;
        given[index_of(*arg)] = true;
      }
      if (!arg->takes_no_value()) {
        if (const std::optional<std::string_view> value = token.short_value_after(at)) {
          offer_value(out, *arg, std::string(before_value(current, *value)), *value);
          return;
        }
      }
      description = arg->help;
    }
    out.candidates.push_back({std::string(current), std::string(description)});
  }

  bool ruled_out(const Arg& arg, const std::vector<bool>& given) const { return cli::ruled_out(command(), given, arg); }

  const detail::CursorState& state_;
  std::vector<bool> given_;                     // per argument of the level
  std::vector<std::vector<bool>> above_given_;  // per level above, per argument
};

}  // namespace

Completion complete(const Command& root, std::span<const std::string> words, std::string_view current) {
  const Result<detail::CursorState, Error> state = detail::read_up_to_cursor(root, words);
  if (!state) return {};
  return Answer(*state).to(current);
}

}  // namespace cli
