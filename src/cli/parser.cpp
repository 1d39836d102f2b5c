/*
 * Reads the argument vector in one pass and then settles what was left out. Each word goes to the
 * deepest level reached so far, and a subcommand's name opens a new level, after which the levels
 * above get no more words. Once the words are read, the levels are checked and given their
 * defaults from the root down, then nested into their parents. Errors, help and version texts all
 * leave through the error side of the result, and the first one ends the parse. Help asked for in
 * the words therefore wins over a missing argument.
 */
#include "cli/parser.hpp"

#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "cli/definition_check.hpp"
#include "cli/escape.hpp"
#include "cli/generated.hpp"
#include "cli/output.hpp"
#include "cli/text.hpp"
#include "cli/values.hpp"

namespace cli {

namespace {

using generated::help_long;
using generated::help_subcommand;
using generated::version_long;

// A word that would be read as an option or flag rather than as a value.
bool looks_like_option(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

// One command level of the vector being read.
struct Level {
  // Arguments are declared before any word is read, whether given later or not, and given_at
  // follows their order in the command.
  Level(const Command& cmd, Matches::allocator_type alloc)
      : command(&cmd), matches(alloc), given_at(cmd.args().size(), 0, alloc) {
    matches.reserve(cmd.args().size());
    for (const Arg& arg : cmd.args()) matches.declare(arg.id, arg.kind);
  }

  const Command* command;
  Matches matches;
  // Index 0 is the program name and is never read as a word, so it is free to mean "none".
  std::pmr::vector<std::size_t> given_at;  // per argument: index of the word that gave it, 0 if none
  // Also the rank of the next positional to fill; an open trailing list is not counted.
  std::size_t positionals_filled = 0;
  const Arg* open_trailing = nullptr;  // set once a trailing list has its first value
  bool options_ended = false;          // after "--"
  bool has_words = false;              // anything at all after the command's name
};

// Serves a single run, which moves the matches out. It refers to the command tree, the words and
// the options, so these must outlive it.
class Parser {
 public:
  Parser(const Command& root, std::span<const std::string> args, const RenderOptions& options,
         Matches::allocator_type alloc)
      : root_(root), args_(args), options_(options), alloc_(alloc), levels_(alloc) {
    // The root level is present from the start, so level() and depth() can rely on levels_ not
    // being empty.
    levels_.emplace_back(root, alloc_);
  }

  Result<Matches, Error> run() {
    // The index is a member because read_named advances it when an option takes the next word. An
    // empty vector skips the loop just as a lone program name does.
    for (index_ = 1; index_ < args_.size(); ++index_) {
      if (std::optional<Error> error = read_word(args_[index_])) return Unexpected(std::move(*error));
    }
    // This must come before the nesting below, since the checks look at levels_ for paths and for
    // a child level. With faults at two levels, the outer one is reported.
    for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
      if (std::optional<Error> error = finish_level(depth)) return Unexpected(std::move(*error));
    }
    // Hand each level's matches to its parent, deepest first.
    while (levels_.size() > 1) {
      // The child is moved out before its slot is destroyed. With three levels, the third goes
      // into the second, then the second into the root.
      Level child = std::move(levels_.back());
      levels_.pop_back();
      levels_.back().matches.set_subcommand(child.command->name(), std::move(child.matches));
    }
    return std::move(levels_.front().matches);
  }

 private:
  Level& level() { return levels_.back(); }
  const Command& command() { return *level().command; }

  // "vorn live start": the program name and the subcommands chosen so far.
  std::string path_of(std::size_t depth) const {
    std::string path = shown_program_name(args_, root_.name());
    for (std::size_t d = 1; d <= depth; ++d) {
      path += ' ';
      path += levels_[d].command->name();
    }
    return path;
  }

  // The depth picks both the command and the path, so a fault found in a parent after reading is
  // shown with the parent's usage, not the deepest command's.
  Error fail(Error error, std::size_t depth) const {
    error.render(*levels_[depth].command, path_of(depth), options_);
    return error;
  }
  Error fail(ErrorKind kind, std::string message) const { return fail(Error(kind, std::move(message)), depth()); }
  std::size_t depth() const { return levels_.size() - 1; }

  Error help_display(const Command& cmd, const std::string& path, std::size_t d,
                     ErrorKind kind = ErrorKind::DisplayHelp) const {
    return Error(kind, render_help(cmd, path, d, options_));
  }

  std::optional<Error> read_word(const std::string& word) {
    Level& lvl = level();
    // A subcommand's name counts as a word of its parent; the new level starts without any.
    lvl.has_words = true;
    // Once a trailing list is open it takes every further word, even "--" or "-x". Its first value
    // is still read by the usual rules below.
    if (lvl.open_trailing != nullptr) return add_value(*lvl.open_trailing, word);
    if (!lvl.options_ended) {
      if (word == "--") {
        // The "--" itself is not stored. Later words are not matched as subcommands either, and a
        // second "--" is a plain value.
        lvl.options_ended = true;
        return std::nullopt;
      }
      if (word.starts_with("--")) return read_long(std::string_view(word).substr(2));
      // A lone "-" is not taken here and can be a value, while "-5" is read as short names.
      if (looks_like_option(word)) return read_short(word);
      if (command().has_subcommands()) {
        if (const Command* sub = command().find_subcommand(word)) {
          // Growing levels_ can leave lvl dangling, so it must not be used after this.
          levels_.emplace_back(*sub, alloc_);
          return std::nullopt;
        }
        // Declared subcommands were tried first, so one with the same name replaces the generated
        // help command.
        if (word == help_subcommand && entries().help_subcommand) return read_help_chain();
        // While a positional is still free, an unknown word fills it instead of being reported as
        // a subcommand.
        if (next_positional() == nullptr) return unknown_subcommand(word, command(), depth());
      }
    }
    return read_positional(word);
  }

  std::optional<Error> read_positional(const std::string& word) {
    const Arg* arg = next_positional();
    if (arg == nullptr) {
      // A positional word too many: a value that no argument takes.
      return fail(ErrorKind::UnexpectedValue, "unexpected argument " + cli::quoted(word) + " found");
    }
    if (std::optional<Error> error = add_value(*arg, word)) return error;
    mark_given(*arg);
    // A trailing argument is not counted as filled: read_word feeds it directly from now on.
    if (arg->trailing) {
      level().open_trailing = arg;
    } else {
      ++level().positionals_filled;
    }
    return std::nullopt;
  }

  // Counts positionals in declared order and skips the named arguments between them. With one
  // filled, rank 0 is passed over and the second is returned; null means that none is left.
  const Arg* next_positional() {
    std::size_t rank = 0;
    for (const Arg& arg : command().args()) {
      if (!arg.is_positional()) continue;
      if (rank++ == level().positionals_filled) return &arg;
    }
    return nullptr;
  }

  std::optional<Error> read_long(std::string_view body) {
    // Only the first '=' splits, so "--set=a=b" gives the value "a=b". "--set=" attaches an empty
    // value, which is not the same as attaching none.
    std::size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    std::optional<std::string_view> attached;
    if (eq != std::string_view::npos) attached = body.substr(eq + 1);

    const Arg* arg = command().find_long(name);
    // Declared names are looked up first, so a command can replace the generated help and version
    // options with its own.
    if (arg == nullptr) {
      if (name == help_long || (name == version_long && entries().version_option)) {
        if (attached) return unexpected_value(*attached, std::string("--") += name);
        if (name == help_long) return help_display(command(), path_of(depth()), depth());
        return Error(ErrorKind::DisplayVersion, render_version(root_));
      }
      return unknown_long(name);
    }
    return read_named(*arg, attached);
  }

  // Flags can share a word, and the first option ends it: with flags a and b and option m, "-abm5"
  // sets both flags and gives m the value "5".
  std::optional<Error> read_short(std::string_view word) {
    for (std::size_t at = 1; at < word.size(); ++at) {
      char c = word[at];
      const Arg* arg = command().find_short(c);
      if (arg == nullptr) {
        if (c == generated::help_short) return help_display(command(), path_of(depth()), depth());
        if (c == generated::version_short && entries().version_option)
          return Error(ErrorKind::DisplayVersion, render_version(root_));
        return unknown_short(word, at);
      }
      if (arg->is_flag()) {
        if (std::optional<Error> error = read_named(*arg, std::nullopt)) return error;
        continue;
      }
      // An option takes the rest of the word ("-mdone", "-m=done") or the next word.
      std::string_view rest = word.substr(at + 1);
      std::optional<std::string_view> attached;
      // One '=' is dropped as a separator, so "-m==x" gives "=x" and "-m=" gives an empty value.
      if (rest.starts_with('=')) {
        attached = rest.substr(1);
      } else if (!rest.empty()) {
        attached = rest;
      }
      return read_named(*arg, attached);
    }
    return std::nullopt;
  }

  // Long and short forms both end here, so giving an argument once in each form also counts as a
  // repeat.
  std::optional<Error> read_named(const Arg& arg, std::optional<std::string_view> attached) {
    if (given(arg)) {
      return fail(ErrorKind::ArgumentConflict,
                  "the argument " + cli::quoted(display_name(arg)) + " cannot be used multiple times");
    }
    if (arg.is_flag()) {
      if (attached) return unexpected_value(*attached, display_name(arg));
      mark_given(arg);
      level().matches.add_value(arg.id, Value(true));
      return std::nullopt;
    }
    std::string_view value;
    if (attached) {
      value = *attached;
    } else if (index_ + 1 < args_.size() && !looks_like_option(args_[index_ + 1])) {
      // Advancing the index keeps run from reading this word again.
      value = args_[++index_];
    } else {
      Error error(ErrorKind::InvalidValue,
                  "a value is required for " + cli::quoted(display_name(arg)) + " but none was supplied");
      // `--period -5`: the value looked like an option; say how to pass it.
      if (index_ + 1 < args_.size()) {
        const std::string& next = args_[index_ + 1];
        std::string typed = args_[index_];
        // The word is repeated as typed, so "-p" followed by "-5" suggests "-p=-5", a form that
        // read_short accepts.
        error.with_tip("to pass " + cli::quoted(next) + " as its value, use " + cli::quoted(typed + "=" + next));
      }
      return fail(std::move(error), depth());
    }
    // If the value was a word of its own, the index already points at it, so given_at holds the
    // value's place. The order between arguments stays the same.
    mark_given(arg);
    return add_value(arg, value);
  }

  // `help`, `help poll`, `help live start`: the help of the command the words name.
  std::optional<Error> read_help_chain() {
    // Looks ahead without moving the index, which works because each way out returns an error and
    // ends the parse.
    const Command* target = &command();
    std::size_t target_depth = depth();
    std::string path = path_of(depth());
    for (std::size_t i = index_ + 1; i < args_.size(); ++i) {
      const Command* sub = target->find_subcommand(args_[i]);
      // `help live help`: help about a level's help command is that level's help.
      if (sub == nullptr && args_[i] == help_subcommand && generated_entries(*target, target_depth).help_subcommand)
        continue;
      if (sub == nullptr) {
        Error error = unknown_subcommand_error(args_[i], *target, target_depth);
        // Rendered here and not by fail, because the target need not be in levels_ and path_of
        // could not name it.
        error.render(*target, path, options_);
        return error;
      }
      target = sub;
      ++target_depth;
      path += ' ';
      path += sub->name();
    }
    return help_display(*target, path, target_depth);
  }

  // The word is parsed before it is stored, so a refused value does not reach the matches.
  std::optional<Error> add_value(const Arg& arg, std::string_view word) {
    Result<Value, Error> value = parse_value(arg, word);
    if (!value) return fail(std::move(value.error()), depth());
    level().matches.add_value(arg.id, std::move(*value));
    return std::nullopt;
  }

  // After the whole vector: help on an empty command line, conflicts,
  // required arguments, a required subcommand; then defaults.
  std::optional<Error> finish_level(std::size_t d) {
    Level& lvl = levels_[d];
    const Command& cmd = *lvl.command;
    const bool has_child = d + 1 < levels_.size();
    // Tested before the required arguments, so an empty command line shows help and not a list of
    // what is missing.
    if (cmd.is_arg_required_else_help() && !lvl.has_words) {
      return help_display(cmd, path_of(d), d, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
    }
    std::span<const Arg> args = cmd.args();
    for (std::size_t a = 0; a < args.size(); ++a) {
      if (lvl.given_at[a] == 0) continue;
      // A conflict declared on one side is enough, since both arguments must have been given and
      // the outer loop visits each of them.
      for (std::string_view other_id : args[a].conflicts) {
        const Arg* other = cmd.find_arg(other_id);
        if (other == nullptr) continue;
        // Needs find_arg to point into the same array as args, so that the difference is an index.
        std::size_t other_at = lvl.given_at[static_cast<std::size_t>(other - args.data())];
        if (other_at == 0) continue;
        // Name the later of the two first: that is the one the user added last.
        const bool this_later = lvl.given_at[a] > other_at;
        // Flags in one word, as in "-ab", share an index; then the other argument is named first.
        const Arg& later = this_later ? args[a] : *other;
        const Arg& earlier = this_later ? *other : args[a];
        return fail(
            Error(ErrorKind::ArgumentConflict, "the argument " + cli::quoted(display_name(later)) +
                                                   " cannot be used with " + cli::quoted(display_name(earlier))),
            d);
      }
    }
    // Collects the names so that one message lists all the missing arguments of this level.
    std::string missing;
    for (std::size_t a = 0; a < args.size(); ++a) {
      if (args[a].required && lvl.given_at[a] == 0) {
        missing += "\n  ";
        missing += display_name(args[a]);
      }
    }
    if (!missing.empty()) {
      return fail(
          Error(ErrorKind::MissingRequiredArgument, "the following required arguments were not provided:" + missing),
          d);
    }
    if (cmd.has_subcommands() && !has_child && cmd.is_subcommand_required()) {
      return fail(Error(ErrorKind::MissingSubcommand,
                        cli::quoted(path_of(d)) + " requires a subcommand but one was not provided"),
                  d);
    }
    // Defaults come after the checks and leave given_at alone, so a default neither causes a
    // conflict nor satisfies a requirement. An argument that is neither a flag nor has a default
    // gets no value here.
    for (std::size_t a = 0; a < args.size(); ++a) {
      const Arg& arg = args[a];
      if (lvl.given_at[a] != 0) continue;
      if (arg.is_flag()) {
        lvl.matches.add_value(arg.id, Value(false));
      } else if (arg.default_value) {
        // A default is text and passes through the same parsing as a typed word, so one that does
        // not parse fails at this point.
        Result<Value, Error> value = parse_value(arg, *arg.default_value);
        if (!value) return fail(std::move(value.error()), d);
        lvl.matches.add_value(arg.id, std::move(*value));
      }
    }
    return std::nullopt;
  }

  GeneratedEntries entries() { return generated_entries(command(), depth()); }

  bool given(const Arg& arg) { return level().given_at[arg_index(arg)] != 0; }
  void mark_given(const Arg& arg) {
    std::size_t& at = level().given_at[arg_index(arg)];
    if (at == 0) at = index_;
  }
  // Holds only for arguments of the current level's command; the subtraction means nothing for one
  // that belongs to another command.
  std::size_t arg_index(const Arg& arg) { return static_cast<std::size_t>(&arg - command().args().data()); }

  Error unexpected_value(std::string_view value, std::string_view flag) {
    return fail(ErrorKind::UnexpectedValue,
                "the flag " + cli::quoted(flag) + " takes no value, but " + cli::quoted(value) + " was given");
  }

  // Returned without being rendered, since read_help_chain supplies its own path while
  // unknown_subcommand takes it from the levels.
  Error unknown_subcommand_error(std::string_view word, const Command& cmd, std::size_t d) const {
    Error error(ErrorKind::UnknownSubcommand, "unrecognized subcommand " + cli::quoted(word));
    std::pmr::vector<std::string_view> names(alloc_);
    for (const Command& sub : cmd.subcommands()) {
      // Leaving hidden subcommands out keeps a tip from revealing them.
      if (!sub.is_hidden()) names.push_back(sub.name());
    }
    if (generated_entries(cmd, d).help_subcommand) names.push_back(help_subcommand);
    if (auto close = closest_match(word, names)) {
      error.with_tip("a similar subcommand exists: " + cli::quoted(*close));
    }
    return error;
  }

  Error unknown_subcommand(std::string_view word, const Command& cmd, std::size_t d) const {
    return fail(unknown_subcommand_error(word, cmd, d), d);
  }

  Error unknown_long(std::string_view name) {
    Error error(ErrorKind::UnknownArgument, "unexpected argument " + cli::quoted(std::string("--") += name) + " found");
    std::pmr::vector<std::string_view> names(alloc_);
    for (const Arg& arg : command().args()) {
      if (!arg.long_name.empty()) names.push_back(arg.long_name);
    }
    names.push_back(help_long);
    if (entries().version_option) names.push_back(version_long);
    // A similar name is preferred; the "--" tip is offered only while a positional could still
    // take the word.
    if (auto close = closest_match(name, names)) {
      error.with_tip("a similar argument exists: " + cli::quoted(std::string("--") += *close));
    } else if (next_positional() != nullptr) {
      error.with_tip(dash_dash_tip(args_[index_]));
    }
    return fail(std::move(error), depth());
  }

  // Here at is the byte whose lookup failed. For a two-byte character at 1, end moves from 2 to 3
  // and both bytes are named.
  Error unknown_short(std::string_view word, std::size_t at) {
    // Name the whole character, also when it takes several bytes.
    std::size_t end = at + 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0U) == 0x80U) ++end;
    Error error(ErrorKind::UnknownArgument,
                "unexpected argument " + cli::quoted(std::string("-") += word.substr(at, end - at)) + " found");
    // Further into the word, earlier letters were already accepted as flags, so the word is not
    // suggested as a value.
    if (at == 1 && next_positional() != nullptr) error.with_tip(dash_dash_tip(word));
    return fail(std::move(error), depth());
  }

  static std::string dash_dash_tip(std::string_view word) {
    return "to pass " + cli::quoted(word) + " as a value, use " + cli::quoted(std::string("-- ") += word);
  }

  const Command& root_;
  std::span<const std::string> args_;
  const RenderOptions& options_;
  Matches::allocator_type alloc_;
  std::pmr::vector<Level> levels_;
  std::size_t index_ = 0;
};

}  // namespace

std::string_view program_name(std::span<const std::string> args) {
  if (args.empty()) return {};
  std::string_view name = args.front();
  std::size_t slash = name.rfind('/');
  // A name ending in a slash gives an empty result, which makes shown_program_name use its
  // fallback.
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string shown_program_name(std::span<const std::string> args, std::string_view fallback) {
  const std::string_view name = program_name(args);
  return name.empty() ? std::string(fallback) : escaped(name);
}

// A new Parser serves each call, so nothing carries over from one parse to the next.
Result<Matches, Error> parse(const Command& root, std::span<const std::string> args, const RenderOptions& options,
                             Matches::allocator_type alloc) {
  debug_check_definition(root);
  return Parser(root, args, options, alloc).run();
}

}  // namespace cli
