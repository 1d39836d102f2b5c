#include "cli/parse/read/read_command_line.hpp"

#include <memory_resource>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/help_page.hpp"
#include "cli/describe/help/render.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/environment_fallback.hpp"
#include "cli/parse/read/level.hpp"
#include "cli/parse/read/lexer.hpp"
#include "cli/parse/read/negative_positional.hpp"
#include "cli/parse/read/reader.hpp"
#include "cli/parse/read/response_files.hpp"
#include "cli/parse/read/validate.hpp"
#include "cli/parse/values/number.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli {

namespace {

using detail::CursorState;
using detail::HelpTarget;
using detail::Level;
using Status = Result<void, Error>;

// Levels a vector usually reaches (the root, a subcommand, one below it);
// deeper trees grow the vector.
constexpr std::size_t usual_depth = 4;

// What the words before a cursor leave open for the word under it: with a
// cursor, the last word may leave an option waiting for its value, and a
// `help` chain is reported rather than shown.
struct LeftOpen {
  const Arg* awaiting_value = nullptr;
  std::optional<HelpTarget> help;
};

// Reads the vector left to right, one word at a time, into one Level per
// command chosen. It stops at the first word it cannot read; what needs the
// whole vector is the validator's (validate.hpp). The parse and completion
// both read through it, so that they never read a word differently.
class Reader {
 public:
  // With `left_open`, the words stand before a cursor and the reader fills it in.
  Reader(const Command& root, std::span<const std::string> args, const RenderOptions& options,
         Matches::allocator_type alloc, LeftOpen* left_open = nullptr, EnvironmentLookup environment = nullptr)
      : root_(root),
        args_(args),
        options_(options),
        environment_(environment),
        alloc_(alloc),
        program_(args, root.name()),
        levels_(alloc),
        left_open_(left_open) {
    levels_.reserve(usual_depth);
    levels_.emplace_back(root, alloc_);
  }

  // Reads every word; then, unless a cursor follows them, makes the checks
  // that need the whole vector.
  Status run() {
    for (index_ = 1; index_ < args_.size(); ++index_) {
      if (Status read = read_word(args_[index_]); !read) return read;
    }
    if (left_open_ != nullptr) return {};
    if (const ConfigFiles* files = root_.config_files()) return validate_with(*files);
    return checked_deprecations(detail::validate(levels_, program_, options_, environment_));
  }

  // The validation of a root that reads config files: the files read first,
  // their values applied level by level.
  [[gnu::cold]] Status validate_with(const ConfigFiles& files) {
    Result<std::shared_ptr<const detail::LoadedConfig>, Error> loaded =
        files.layer->load(files, levels_.front(), environment_);
    if (!loaded) {
      loaded.error().at(root_, program_.shown(), options_);
      return Unexpected(std::move(loaded).error());
    }
    const detail::ConfigPass pass{files.layer, loaded->get()};
    return checked_deprecations(detail::validate(levels_, program_, options_, environment_, pass));
  }

  Status checked_deprecations(Status valid) {
    if (valid) {
      for (Level& lvl : levels_) {
        const std::span<const Deprecation> marked = lvl.command->deprecations();
        if (!marked.empty()) marked.front().checks->level(lvl);
      }
    }
    return valid;
  }

  // After a run without a cursor: the root's matches, each level's handed to
  // its parent, deepest first.
  Matches take_matches() {
    while (levels_.size() > 1) {
      Level child = std::move(levels_.back());
      levels_.pop_back();
      levels_.back().matches.set_subcommand(child.command->name(), std::move(child.matches));
    }
    return std::move(levels_.front().matches);
  }

  // After a run up to a cursor: the level the words stand in.
  Level take_level() { return std::move(levels_.back()); }
  // After a run up to a cursor: the levels above it, with what each was given.
  std::vector<detail::LevelAbove> levels_above() const {
    std::vector<detail::LevelAbove> above;
    above.reserve(levels_.size() - 1);
    for (std::size_t d = 0; d + 1 < levels_.size(); ++d) {
      detail::LevelAbove& entry = above.emplace_back();
      entry.command = levels_[d].command;
      for (const std::size_t at : levels_[d].given_at) entry.given.push_back(at != 0);
    }
    return above;
  }
  std::size_t depth() const { return levels_.size() - 1; }

 private:
  Level& level() { return levels_.back(); }
  const Command& command() { return *level().command; }
  std::string path_of(std::size_t depth) const { return detail::command_path(program_, levels_, depth); }
  BuiltInEntries entries() { return built_in_entries(command(), depth()); }

  // An error of the current level, placed there.
  Status fail(Error error) const {
    error.at(*levels_.back().command, path_of(depth()), options_);
    return Status(std::move(error));
  }

  // `long_form`: --help and `help`, which show a long about where one is declared; -h shows the short one.
  // The globals shown are those of the levels above `d`, which the words so far reached.
  // Out of line: the paths that read a word stay small.
  [[gnu::noinline]] Error help_display(const Command& cmd, const std::string& path, std::size_t d,
                                       bool long_form = true) const {
    const std::vector<const Arg*> globals = detail::globals_above(levels_, d);
    return errors::help(describe_help(cmd, path, d, long_form, globals), true, options_);
  }
  Status show_help(const Command& cmd, const std::string& path, std::size_t d, bool long_form = true) const {
    return Status(help_display(cmd, path, d, long_form));
  }
  // The help a `help` chain names, with the globals of the commands above it.
  [[gnu::cold]] Status show_help(const HelpTarget& target) const {
    return Status(
        errors::help(describe_help(*target.command, target.path, target.depth, true, target.globals), true, options_));
  }
  Status show_version() const { return Status(errors::version(render_version(root_))); }

  Status read_word(const std::string& word) {
    Level& lvl = level();
    lvl.has_words = true;
    if (lvl.open_trailing != nullptr) return add_value(*lvl.open_trailing, word);
    if (!lvl.options_ended) {
      const Token token = lex(word);
      switch (token.kind) {
        case TokenKind::EndOfOptions: lvl.options_ended = true; return {};
        case TokenKind::Long: return read_long(token);
        case TokenKind::ShortCluster: return read_short(token);
        case TokenKind::Plain:
        case TokenKind::LoneDash: break;
      }
      if (command().has_subcommands()) {
        if (const Command* sub = command().find_subcommand(word)) {
          if (const std::span<const Deprecation> marked = sub->deprecations(); !marked.empty()) {
            marked.front().checks->alias(*sub, word);
          }
          levels_.emplace_back(*sub, alloc_);
          return {};
        }
        if (word == built_in::help_subcommand && entries().help_subcommand) return read_help_chain();
        if (next_positional() == nullptr) return fail(unknown_subcommand(word, command(), depth()));
      }
    }
    return read_positional(word);
  }

  // Inlined where words are read: the negative-number path also calls it.
  [[gnu::always_inline]] Status read_positional(const std::string& word) {
    const Arg* arg = next_positional();
    if (arg == nullptr) return fail(errors::unexpected_positional(word));
    if (Status added = add_value(*arg, word); !added) return added;
    mark_given(*arg);
    if (arg->trailing) {
      level().open_trailing = arg;
    } else if (!arg->list) {  // a list stays the next positional
      ++level().positionals_filled;
    }
    return {};
  }

  const Arg* next_positional() { return level().next_positional(); }

  Status read_long(const Token& token) {
    const auto [name, attached] = token.long_parts();
    const Arg* arg = command().find_long(name);
    if (arg != nullptr) return read_named(*arg, attached, level());
    const BuiltInEntries generated = entries();
    const bool help = generated.help_option && name == built_in::help_long;
    if (help || (generated.version_option && name == built_in::version_long)) {
      if (attached) return fail(errors::flag_with_value(std::string("--") += name, *attached));
      return help ? show_help(command(), path_of(depth()), depth()) : show_version();
    }
    return read_other_long(name, attached);
  }

  // A negation (`--no-color`) or a global argument of a level above; else unknown.
  Status read_other_long(std::string_view name, std::optional<std::string_view> attached) {
    for (std::size_t d = levels_.size(); d-- > 0;) {
      Level& owner = levels_[d];
      if (owner.extended == nullptr) continue;
      const bool own = d + 1 == levels_.size();
      for (const Arg& arg : owner.command->args()) {
        if (!own && !arg.global) continue;
        if (!own && arg.long_name == name) return read_named(arg, attached, owner);
        if (!arg.negation.empty() && arg.negation == name) return read_named(arg, attached, owner, true);
      }
    }
    return fail(unknown_long(name));
  }

  // A global argument of a level above with short name `c`, and that level.
  std::pair<const Arg*, Level*> find_global_short(char c) {
    for (std::size_t d = levels_.size() - 1; d-- > 0;) {
      if (levels_[d].extended == nullptr) continue;
      for (const Arg& arg : levels_[d].command->args()) {
        if (arg.global && arg.short_name == c) return {&arg, &levels_[d]};
      }
    }
    return {nullptr, nullptr};
  }

  Status read_short(const Token& token) {
    const std::string_view word = token.word;
    for (std::size_t at = 1; at < word.size(); ++at) {
      const char c = token.short_at(at);
      const Arg* arg = command().find_short(c);
      Level* owner = &level();
      if (arg == nullptr) {
        const BuiltInEntries generated = entries();
        if (generated.help_option && c == built_in::help_short) {
          return show_help(command(), path_of(depth()), depth(), false);
        }
        if (generated.version_option && c == built_in::version_short) return show_version();
        std::tie(arg, owner) = find_global_short(c);
        if (arg == nullptr) return read_negative_or_fail(word, at);
      }
      if (arg->takes_no_value()) {
        if (Status read = read_named(*arg, std::nullopt, *owner); !read) return read;
        continue;
      }
      // An option takes the rest of the word ("-mdone", "-m=done") or the next word.
      return read_named(*arg, token.short_value_after(at), *owner);
    }
    return {};
  }

  // A character at `at` that no short option here or global above takes:
  // unknown, unless the word is `-3` or `-2.5` and the next positional is
  // signed or floating, which then takes it. Only a word that would fail
  // gets here.
  [[gnu::cold]] Status read_negative_or_fail(std::string_view word, std::size_t at) {
    if (at == 1 && detail::may_start_a_number(word[1]) && detail::fills_signed_positional(level(), word)) {
      return read_positional(args_[index_]);
    }
    return fail(unknown_short(word, at));
  }

  // A named argument of `owner` (this level, or the level above that declares
  // it global); `negated` when given by its negation.
  Status read_named(const Arg& arg, std::optional<std::string_view> attached, Level& owner, bool negated = false) {
    if (given(owner, arg)) {
      if (arg.repeat == Repeat::Refuse) return fail(errors::repeated_argument(display_name(arg)));
      if (arg.repeat == Repeat::LastWins) owner.matches.clear_values(arg.id);
    }
    if (arg.takes_no_value()) {
      if (attached) {
        return fail(errors::flag_with_value(negated ? "--" + std::string(arg.negation) : display_name(arg), *attached));
      }
      mark_given(owner, arg);
      if (arg.repeat == Repeat::Count) {
        owner.matches.count_up(arg.id);
      } else {
        owner.matches.add_value_at(arg_index(owner, arg), Value(!negated), ValueSource::CommandLine);
      }
      return {};
    }
    std::string_view value;
    if (attached) {
      value = *attached;
    } else if (index_ + 1 < args_.size() && takes_as_value(arg, args_[index_ + 1])) {
      value = args_[++index_];
    } else if (left_open_ != nullptr && index_ + 1 == args_.size()) {
      left_open_->awaiting_value = &arg;  // the word under the cursor
      return {};
    } else {
      Error error = errors::missing_value(display_name(arg));
      // `--period -5`: the value looked like an option; say how to pass it,
      // where the option would take it.
      if (index_ + 1 < args_.size() && accepts(arg, args_[index_ + 1])) {
        error.with_tip(errors::tip::attached_value(args_[index_], args_[index_ + 1]));
      }
      return fail(std::move(error));
    }
    mark_given(owner, arg);
    if (arg.delimiter != '\0') return checked(detail::add_words(owner.matches, arg, value, ValueSource::CommandLine));
    return add_value(arg, value, owner);
  }

  Status checked(Status status) const {
    if (!status) return fail(std::move(status).error());
    return status;
  }

  // `help`, `help poll`, `help live start`: the help of the command the words name.
  // Cold, as the help chain's walk: so that the paths that read a word stay as they were.
  [[gnu::cold]] Status read_help_chain() {
    Result<HelpTarget, Error> target = walk_help_chain();
    if (!target) return Status(std::move(target).error());
    if (left_open_ != nullptr) {
      left_open_->help = std::move(*target);
      return {};
    }
    return show_help(*target);
  }

  // Takes every word after `help`, each naming a subcommand of the one
  // before; `help --help` is the help of the help subcommand itself.
  [[gnu::cold]] Result<HelpTarget, Error> walk_help_chain() {
    HelpTarget target{&command(), depth(), path_of(depth()), detail::globals_above(levels_, depth())};
    for (; index_ + 1 < args_.size(); ++index_) {
      const std::string& word = args_[index_ + 1];
      if (word == "--help" || word == "-h") {
        const Command help = help_subcommand_declaration();
        return Unexpected(help_display(help, path_of(depth()) + " " + std::string(built_in::help_subcommand),
                                       depth() + 1, word == "--help"));
      }
      const Command* sub = target.command->find_subcommand(word);
      // `help live help`: help about a level's help command is that level's help.
      if (sub == nullptr && word == built_in::help_subcommand &&
          built_in_entries(*target.command, target.depth).help_subcommand) {
        continue;
      }
      if (sub == nullptr) {
        Error error = unknown_subcommand(word, *target.command, target.depth);
        error.at(*target.command, target.path, options_);
        return Unexpected(std::move(error));
      }
      for (const Arg& arg : target.command->args()) {
        if (arg.global) target.globals.push_back(&arg);
      }
      target.command = sub;
      ++target.depth;
      target.path += ' ';
      target.path += sub->name();
    }
    return target;
  }

  Status add_value(const Arg& arg, std::string_view word) { return add_value(arg, word, level()); }
  Status add_value(const Arg& arg, std::string_view word, Level& owner) {
    Result<Value, Error> value = parse_value(arg, word);
    if (!value) return fail(std::move(value).error());
    owner.matches.add_value_at(arg_index(owner, arg), std::move(*value), ValueSource::CommandLine);
    return {};
  }

  static bool given(const Level& owner, const Arg& arg) { return owner.given_at[arg_index(owner, arg)] != 0; }
  void mark_given(const Arg& arg) { mark_given(level(), arg); }
  void mark_given(Level& owner, const Arg& arg) const {
    std::size_t& at = owner.given_at[arg_index(owner, arg)];
    if (at == 0) at = index_;
  }
  static std::size_t arg_index(const Level& owner, const Arg& arg) {
    return static_cast<std::size_t>(&arg - owner.command->args().data());
  }

  // The unknown word, with the closest visible subcommand as a tip.
  Error unknown_subcommand(std::string_view word, const Command& cmd, std::size_t d) const {
    Error error = errors::unknown_subcommand(word);
    std::pmr::vector<std::string_view> names(alloc_);
    names.reserve(cmd.subcommands().size() + 1);
    for (const Command& sub : cmd.subcommands()) {
      if (!sub.is_hidden()) names.push_back(sub.name());
    }
    if (built_in_entries(cmd, d).help_subcommand) names.push_back(built_in::help_subcommand);
    if (auto close = closest_match(word, names))
      error.with_tip(errors::tip::similar_subcommand(*close)).with_suggestion(std::string(*close));
    return error;
  }

  Error unknown_long(std::string_view name) {
    Error error = errors::unknown_argument(std::string("--") += name);
    std::pmr::vector<std::string_view> names(alloc_);
    names.reserve(command().args().size() + 2);
    for (const Arg& arg : command().args()) {
      if (!arg.long_name.empty()) names.push_back(arg.long_name);
      if (level().extended != nullptr && !arg.negation.empty()) names.push_back(arg.negation);
    }
    add_global_names(names);
    const BuiltInEntries generated = entries();
    if (generated.help_option) names.push_back(built_in::help_long);
    if (generated.version_option) names.push_back(built_in::version_long);
    if (name == built_in::version_long && !generated.version_option && root_.version()) {
      error.with_tip(errors::tip::version_of_program(program_.shown()));
    } else if (auto close = closest_match(name, names)) {
      error.with_tip(errors::tip::similar_argument(std::string("--") += *close))
          .with_suggestion("--" + std::string(*close));
    } else if (positional_accepts(args_[index_])) {
      error.with_tip(errors::tip::value_after_dash_dash(args_[index_]));
    }
    return error;
  }

  // The long names and negations of the global arguments of the levels above.
  void add_global_names(std::pmr::vector<std::string_view>& names) const {
    for (std::size_t d = 0; d + 1 < levels_.size(); ++d) {
      if (levels_[d].extended == nullptr) continue;
      for (const Arg& arg : levels_[d].command->args()) {
        if (!arg.global) continue;
        if (!arg.long_name.empty()) names.push_back(arg.long_name);
        if (!arg.negation.empty()) names.push_back(arg.negation);
      }
    }
  }

  Error unknown_short(std::string_view word, std::size_t at) {
    // Name the whole character, also when it takes several bytes.
    std::size_t end = at + 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0U) == 0x80U) ++end;
    Error error = errors::unknown_argument(std::string("-") += word.substr(at, end - at));
    if (word[at] == built_in::version_short && !entries().version_option && root_.version()) {
      error.with_tip(errors::tip::version_of_program(program_.shown()));
    } else if (const Arg* long_form = only_long_starting_with(word[at])) {
      // `-t` for `--timeout`: the user reached for the long option.
      error.with_tip(errors::tip::similar_argument(std::string("--") += long_form->long_name))
          .with_suggestion("--" + std::string(long_form->long_name));
    } else if (at == 1 && positional_accepts(word)) {
      error.with_tip(errors::tip::value_after_dash_dash(word));
    }
    return error;
  }

  // Whether the word after an option is its value: any word but one that looks
  // like an option, and after a signed or floating option a negative number too
  // (`--offset -5`).
  static bool takes_as_value(const Arg& arg, std::string_view word) {
    return !looks_like_option(word) || (is_signed_kind(arg.kind) && detail::is_negative_number(word));
  }

  // Whether `word` would be a valid value of `arg`.
  static bool accepts(const Arg& arg, std::string_view word) { return parse_value(arg, word).has_value(); }

  // Whether the next positional would take `word` after a `--`.
  bool positional_accepts(std::string_view word) {
    const Arg* arg = next_positional();
    return arg != nullptr && accepts(*arg, word);
  }

  // The one long option of this command that begins with `letter`, if exactly one does.
  const Arg* only_long_starting_with(char letter) {
    const Arg* found = nullptr;
    for (const Arg& arg : command().args()) {
      if (arg.long_name.empty() || arg.long_name.front() != letter) continue;
      if (found != nullptr) return nullptr;
      found = &arg;
    }
    return found;
  }

  const Command& root_;
  std::span<const std::string> args_;
  const RenderOptions& options_;
  EnvironmentLookup environment_;
  Matches::allocator_type alloc_;
  // args[0] is whatever the caller chose: shown escaped like every word.
  detail::ProgramName program_;
  std::pmr::vector<Level> levels_;
  std::size_t index_ = 0;
  LeftOpen* left_open_;
};

}  // namespace

Result<Matches, Error> detail::read_command_line(const Command& root, std::span<const std::string> args,
                                                 const RenderOptions& options, Matches::allocator_type alloc,
                                                 EnvironmentLookup environment) {
  // Set by the tool's own debug build (cli/parse/check/definition_check.hpp).
  if (detail::parse_definition_check != nullptr) detail::parse_definition_check(root);
  Reader reader(root, args, options, alloc, nullptr, environment);
  if (Status read = reader.run(); !read) return Result<Matches, Error>(std::move(read));
  return reader.take_matches();
}

namespace detail {

Result<CursorState, Error> read_up_to_cursor(const Command& root, std::span<const std::string> words) {
  if (const ResponseFiles* files = root.response_files()) {
    // The words before the cursor as the parse will read them; a file that
    // cannot be read leaves nothing to complete.
    Result<std::vector<std::string>, Error> expanded = files->reader->expand(words);
    if (!expanded) return Unexpected(std::move(expanded).error());
    return read_expanded_up_to_cursor(root, *expanded);
  }
  return read_expanded_up_to_cursor(root, words);
}

Result<CursorState, Error> read_expanded_up_to_cursor(const Command& root, std::span<const std::string> words) {
  const RenderOptions options;
  LeftOpen left_open;
  Reader reader(root, words, options, {}, &left_open);
  if (Status read = reader.run(); !read) return Unexpected(std::move(read).error());
  const std::size_t depth = reader.depth();
  std::vector<detail::LevelAbove> above = reader.levels_above();
  return CursorState{reader.take_level(), depth, left_open.awaiting_value, std::move(left_open.help), std::move(above)};
}

}  // namespace detail

}  // namespace cli
