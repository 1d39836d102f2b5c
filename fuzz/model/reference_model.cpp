/*
 * Works out what a vorn command line means: a filled record, or an error kind with the command
 * path, quoted words and missing arguments that go with it. Reader goes through the words from
 * left to right, opens a Level for each subcommand it enters and stores the raw words there; the
 * first Stop ends the reading. The levels are then checked from the root down, and if nothing
 * stopped, build() and build_record() turn the stored words into typed records. That last step
 * relies on the checks before it and unwraps optionals without testing them. field_differences()
 * compares two such records field by field.
 */
#include "reference_model.hpp"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "../utf8.hpp"
#include "cli/base/platform/path_text.hpp"
#include "grammar_table.hpp"

namespace vorn_model {

namespace {

using cli::ErrorKind;

// `-x`, `--x`, `--`: read as a name, never as a value; `-` alone is a value.
bool looks_like_option(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

// Decimal digits, an optional leading `+`, at most `max`.
std::optional<std::uint64_t> read_number(std::string_view word, std::uint64_t max) {
  // One sign at most is dropped: `+5` reads as 5, while `+` alone and `++5` are refused.
  if (word.starts_with('+')) word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication so that nothing can wrap. With max 4294967295 and number
    // 429496729, the digit 5 gives a limit of 429496729 and passes; the digit 6 gives 429496728
    // and is refused.
    if (number > (max - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  return number;
}

std::uint64_t max_of(Kind kind) {
  return kind == Kind::U32 ? std::numeric_limits<std::uint32_t>::max() : std::numeric_limits<std::uint64_t>::max();
}

// Why `word` cannot be a value of `arg`, if it cannot.
std::optional<ErrorKind> value_problem(const ArgRow& arg, std::string_view word) {
  switch (arg.kind) {
    case Kind::Text:
    case Kind::List:
      if (!vorn_fuzz::is_strict_utf8(word)) return ErrorKind::InvalidUtf8;
      return std::nullopt;
    case Kind::Path:  // any bytes, but an empty word names no file
      if (word.empty()) return ErrorKind::InvalidValue;
      return std::nullopt;
    case Kind::U64:
    case Kind::U32:
      if (!read_number(word, max_of(arg.kind))) return ErrorKind::InvalidValue;
      return std::nullopt;
    // A flag stores no word, so there is nothing to check.
    case Kind::Flag: return std::nullopt;
  }
  return ErrorKind::InvalidValue;
}

// Why a parse stopped short of a record, and what that shows.
struct Stop {
  explicit Stop(ErrorKind what, std::vector<std::string> path = {}, std::vector<std::string> words = {},
                std::vector<std::string> not_given = {})
      : kind(what), command_path(std::move(path)), quoted(std::move(words)), missing(std::move(not_given)) {}

  ErrorKind kind;
  std::vector<std::string> command_path;
  std::vector<std::string> quoted;
  std::vector<std::string> missing;
};
using Outcome = std::optional<Stop>;

// A short option's character as messages name it: its first byte and the
// continuation bytes after it, whether or not they make a valid character.
std::string_view character_at(std::string_view word, std::size_t at) {
  // The byte at `at` is taken whatever it is, so `at` must lie inside the word. For the bytes 2D
  // C3 A9 and at 1, A9 is a continuation byte, so C3 A9 is returned.
  std::size_t end = at + 1;
  while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0U) == 0x80U) ++end;
  return word.substr(at, end - at);
}

// Counts the space-separated words in the last path component of the first word: `/opt/my tool`
// gives 2. A missing word, an empty one or one that ends in a slash gives 1.
std::size_t program_words(std::span<const std::string> words) {
  std::string_view name = words.empty() ? std::string_view() : std::string_view(words.front());
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.empty()) return 1;
  std::size_t count = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A word is counted where it starts, so runs of spaces add nothing.
    if (name[i] != ' ' && (i == 0 || name[i - 1] == ' ')) ++count;
  }
  return count;
}

// What has been read for one command on the path from the root. Only the innermost level takes
// words; the outer ones are kept for finish() and build_record().
struct Level {
  const CommandRow* command = nullptr;
  // By argument id, in the order first given.
  std::vector<std::pair<std::string_view, std::vector<std::string>>> values;
  // Single-value positionals filled so far, which is also the rank of the next one.
  std::size_t positionals = 0;
  // Once set, every later word belongs to this list.
  const ArgRow* open_list = nullptr;
  bool options_ended = false;
  // Set by any word after the name, even `--` or an option; it tells `vorn live` from `vorn live
  // --` in finish().
  bool has_words = false;

  // Null means not given. A flag that was given has an entry with no words, so callers must tell a
  // null pointer from an empty vector.
  [[nodiscard]] const std::vector<std::string>* values_of(std::string_view id) const {
    for (const auto& [given, words] : values) {
      if (given == id) return &words;
    }
    return nullptr;
  }
  // How many arguments were given before `id`, if it was given.
  [[nodiscard]] std::optional<std::size_t> rank_of(std::string_view id) const {
    for (std::size_t n = 0; n < values.size(); ++n) {
      if (values[n].first == id) return n;
    }
    return std::nullopt;
  }
};

// Reads one command line, with one pass per object: run() moves the results out of its state and
// does not reset it. The words are borrowed and must outlive the reader.
class Reader {
 public:
  // The first word is the program's name and is not parsed. With no words at all, the root level
  // still exists and finish() answers with the help stop.
  explicit Reader(std::span<const std::string> words) : words_(words), roles_(words.size()) {
    levels_.emplace_back().command = &vorn_table();
    if (!roles_.empty()) roles_[0].role = Role::Program;
  }

  Prediction run() {
    Prediction prediction;
    Outcome stop;
    // read_named() also moves at_ forward when an option takes the next word as its value.
    for (at_ = 1; at_ < words_.size() && !stop; ++at_) stop = read(words_[at_]);
    // The root comes first, so a fault of an outer command is reported ahead of one of its
    // subcommand.
    for (std::size_t d = 0; d < levels_.size() && !stop; ++d) stop = finish(d);
    // `vorn --` names no subcommand: the conversion refuses it, at the root.
    if (!stop && levels_.size() == 1) stop = Stop(ErrorKind::MissingSubcommand);
    prediction.roles = roles_;
    prediction.program_words = program_words(words_);
    if (!stop) {
      // Level 0 is the root, which has no record of its own; the check above ensures that level 1
      // exists.
      prediction.record = vorn::Commands{build<vorn::Commands::Variant>(1)};
      return prediction;
    }
    prediction.error_kind = stop->kind;
    prediction.command_path = std::move(stop->command_path);
    prediction.quoted = std::move(stop->quoted);
    prediction.missing = std::move(stop->missing);
    if (stop->kind == ErrorKind::DisplayVersion) {
      const CommandRow& root = vorn_table();
      prediction.version_line = std::string(root.name) + " " + std::string(root.version) + "\n";
    }
    return prediction;
  }

 private:
  Level& level() { return levels_.back(); }
  const CommandRow& command() { return *level().command; }
  [[nodiscard]] std::size_t depth() const { return levels_.size() - 1; }
  // Takes the depth at the time of the call, so a subcommand's word has to be marked before its
  // level is opened to get its parent's depth.
  void mark(Role role, std::size_t at, const CommandRow* named = nullptr) {
    roles_[at] = WordRole{role, depth(), named};
  }

  // The names of the commands from the root down to level `d`, the root's left out.
  [[nodiscard]] std::vector<std::string> path_to(std::size_t d) const {
    std::vector<std::string> path;
    for (std::size_t n = 1; n <= d; ++n) path.emplace_back(levels_[n].command->name);
    return path;
  }
  // A stop at the level being read.
  [[nodiscard]] Stop here(ErrorKind kind, std::vector<std::string> quoted = {}) const {
    return Stop(kind, path_to(depth()), std::move(quoted));
  }

  Outcome read(const std::string& word) {
    Level& lvl = level();
    lvl.has_words = true;
    // Tested before anything else: after a list's first word, even `--` or `-x` is an item of the
    // list.
    if (lvl.open_list != nullptr) {
      mark(Role::ListItem, at_);
      return add(*lvl.open_list, word);
    }
    if (!lvl.options_ended) {
      // The exact `--` must be tested first, because both option tests below would match it too.
      if (word == "--") {
        mark(Role::EndOfOptions, at_);
        lvl.options_ended = true;
        return std::nullopt;
      }
      if (word.starts_with("--")) return read_long(std::string_view(word).substr(2));
      if (looks_like_option(word)) return read_short(word);
      if (!command().subcommands.empty()) {
        // Declared names and aliases are tried before the built-in `help`.
        if (const CommandRow* sub = command().find_subcommand(word)) {
          mark(Role::Subcommand, at_, sub);
          // Adding a level can move the others in memory, so `lvl` must not be used after this.
          levels_.emplace_back().command = sub;
          return std::nullopt;
        }
        if (word == "help") return read_help();
        // Commands with subcommands take no positionals in this grammar.
        return here(ErrorKind::UnknownSubcommand, {word});
      }
    }
    // Also reached after `--` on a command with subcommands: in `vorn -- live` the root has no
    // positional, so `live` is an unexpected value and not a subcommand.
    const ArgRow* arg = command().positional(lvl.positionals);
    if (arg == nullptr) return here(ErrorKind::UnexpectedValue, {word});
    if (arg->kind == Kind::List) {
      // The rank is not advanced here, since the open list catches all later words before a rank
      // is asked for.
      lvl.open_list = arg;
    } else {
      ++lvl.positionals;
    }
    mark(Role::Positional, at_);
    return add(*arg, word);
  }

  Outcome read_long(std::string_view body) {
    // Splits at the first `=`: `--a=b=c` is the name `a` with the value `b=c`. `--a=` has an empty
    // attached value, which is not the same as having none.
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    std::optional<std::string_view> attached;
    if (eq != std::string_view::npos) attached = body.substr(eq + 1);
    // An argument without a long name has an empty one in the table, so an empty name, as in
    // `--=x`, must not be looked up.
    if (const ArgRow* arg = name.empty() ? nullptr : command().find_long(name)) return read_named(*arg, attached);
    const bool version = name == "version" && command().has_version;
    std::string typed = "--" + std::string(name);
    if (name != "help" && !version) return here(ErrorKind::UnknownArgument, {std::move(typed)});
    if (attached) return here(ErrorKind::UnexpectedValue, {std::move(typed), std::string(*attached)});
    // The version stop has an empty command path; the help stop names the level being read.
    return version ? Stop(ErrorKind::DisplayVersion) : here(ErrorKind::DisplayHelp);
  }

  // The grammar's only short name is an option (`-m`), so the first letter
  // decides: that option takes the rest of the word; `h` and `V` display.
  Outcome read_short(std::string_view word) {
    const char letter = word[1];
    if (const ArgRow* arg = command().find_short(letter)) {
      std::string_view rest = word.substr(2);
      // `-mtext` and `-m=text` both give `text`, and `-m=` gives an empty attached value. Only a
      // bare `-m` leaves `attached` unset and looks to the next word.
      if (rest.starts_with('=')) rest.remove_prefix(1);
      std::optional<std::string_view> attached;
      if (word.size() > 2) attached = rest;
      return read_named(*arg, attached);
    }
    if (letter == 'h') return here(ErrorKind::DisplayHelp);
    if (letter == 'V' && command().has_version) return Stop(ErrorKind::DisplayVersion);
    return here(ErrorKind::UnknownArgument, {"-" + std::string(character_at(word, 1))});
  }

  Outcome read_named(const ArgRow& arg, std::optional<std::string_view> attached) {
    // A named argument may be given once. The repeat is refused before its value is looked at, so
    // a bad second value is still reported as a conflict.
    if (level().values_of(arg.id) != nullptr) return here(ErrorKind::ArgumentConflict, {display_name(arg)});
    if (arg.kind == Kind::Flag) {
      if (attached) return here(ErrorKind::UnexpectedValue, {display_name(arg), std::string(*attached)});
      mark(Role::Flag, at_);
      // The entry without words is what marks the flag as given.
      level().values.emplace_back(arg.id, std::vector<std::string>{});
      return std::nullopt;
    }
    if (attached) {
      mark(Role::NamedAttached, at_);
      return add(arg, *attached);
    }
    // A separate value may not look like an option: `-m -x` stops here, while `-m -` takes the
    // dash and `-m=-x` passes as attached.
    if (at_ + 1 >= words_.size() || looks_like_option(words_[at_ + 1])) {
      return here(ErrorKind::InvalidValue, {display_name(arg)});
    }
    mark(Role::NamedAlone, at_);
    // Moves past the value so that the loop in run() does not read it again as a word of its own.
    ++at_;
    mark(Role::NamedValue, at_);
    return add(arg, words_[at_]);
  }

  // `help live start`: every later word names a subcommand of the one before;
  // `help` among them stands for the level's own help, `--help` or `-h` for
  // the help of `help`.
  Outcome read_help() {
    mark(Role::Subcommand, at_);
    const CommandRow* target = &command();
    std::vector<std::string> path = path_to(depth());
    // Looks through the rest of the line itself and opens no level; each way out is a Stop, so the
    // reading ends here.
    for (std::size_t n = at_ + 1; n < words_.size(); ++n) {
      // `help --help`: the help of the help subcommand of the level being read.
      if (words_[n] == "--help" || words_[n] == "-h") {
        // Starts again from the level being read and drops the names followed so far: `vorn help
        // live --help` gives the path `help`, not `live help`.
        std::vector<std::string> help_path = path_to(depth());
        help_path.emplace_back("help");
        return Stop(ErrorKind::DisplayHelp, std::move(help_path));
      }
      if (const CommandRow* sub = target->find_subcommand(words_[n])) {
        roles_[n] = WordRole{Role::Subcommand, depth(), sub};
        target = sub;
        path.emplace_back(sub->name);
      } else if (words_[n] != "help" || target->subcommands.empty()) {
        // The path holds the names resolved before the bad word: `vorn help live nope` stops with
        // the path `live` and quotes `nope`.
        return Stop(ErrorKind::UnknownSubcommand, std::move(path), {words_[n]});
      }
    }
    return Stop(ErrorKind::DisplayHelp, std::move(path));
  }

  // Checks the word before storing it, so build_record() can convert stored words without a
  // failure path. Further items of a list join the entry of the first, which keeps rank_of() at
  // the place where the argument first appeared.
  Outcome add(const ArgRow& arg, std::string_view word) {
    if (std::optional<ErrorKind> problem = value_problem(arg, word)) {
      return here(*problem, {std::string(word), display_name(arg)});
    }
    Level& lvl = level();
    for (auto& [id, values] : lvl.values) {
      if (id == arg.id) {
        values.emplace_back(word);
        return std::nullopt;
      }
    }
    lvl.values.emplace_back(arg.id, std::vector<std::string>{std::string(word)});
    return std::nullopt;
  }

  // The order of the checks decides which fault is reported when a level has several: nothing
  // given, then a conflict, then missing arguments, then a missing subcommand.
  Outcome finish(std::size_t d) {
    const Level& lvl = levels_[d];
    const CommandRow& cmd = *lvl.command;
    if (cmd.empty_shows_help && !lvl.has_words) {
      return Stop(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path_to(d));
    }
    // The first conflict, by the declaring argument's place; the later given is named first.
    for (const ArgRow& arg : cmd.args) {
      const std::optional<std::size_t> rank = lvl.rank_of(arg.id);
      if (!rank) continue;
      for (std::string_view other_id : arg.conflicts) {
        const std::optional<std::size_t> other_rank = lvl.rank_of(other_id);
        if (!other_rank) continue;
        // Cannot be null: an id with a rank was stored from this command's own arguments.
        const ArgRow& other = *cmd.find_id(other_id);
        // If A declares a conflict with B and the line gives B, then A, the ranks are 1 and 0, so
        // A is named first.
        const bool arg_later = *rank > *other_rank;
        return Stop(ErrorKind::ArgumentConflict, path_to(d),
                    {display_name(arg_later ? arg : other), display_name(arg_later ? other : arg)});
      }
    }
    std::vector<std::string> missing;
    for (const ArgRow& arg : cmd.args) {
      if (arg.required && lvl.values_of(arg.id) == nullptr) missing.push_back(display_name(arg));
    }
    if (!missing.empty()) {
      return Stop(ErrorKind::MissingRequiredArgument, path_to(d), {}, std::move(missing));
    }
    // The last level has no subcommand after it. A bare `vorn live` was answered with help above,
    // so `vorn live --` is a line that gets here.
    if (cmd.subcommand_required && d + 1 == levels_.size()) {
      return Stop(ErrorKind::MissingSubcommand, path_to(d));
    }
    return std::nullopt;
  }

  // The record of level `d`, from the words it was given and the defaults.
  template <class Record>
  Record build_record(std::size_t d) {
    const Level& lvl = levels_[d];
    Record record{};
    auto one = [&](const auto& field) {
      auto& member = record.*field.member;
      using T = std::decay_t<decltype(member)>;
      if constexpr (vorn::Group<T>) {
        // finish() refused a command whose required subcommand did not follow, so level d + 1
        // exists.
        member = T{build<typename T::Variant>(d + 1)};
      } else {
        const std::vector<std::string>* given = lvl.values_of(field.id);
        std::optional<std::string> word;
        // A flag's entry is empty, so front() may be called only after this test.
        if (given != nullptr && !given->empty()) {
          word = given->front();
        } else if (field.default_value) {
          word = std::string(*field.default_value);
        }
        if constexpr (std::is_same_v<T, bool>) {
          member = given != nullptr;
        } else if constexpr (std::is_same_v<T, std::string>) {
          member = word.value();
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
          member = word;
        } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::uint32_t>) {
          // A word from the line has passed value_problem(), but a default has not: one that is no
          // number or is too large for T makes value() throw.
          member = static_cast<T>(read_number(word.value(), std::numeric_limits<T>::max()).value());
        } else if constexpr (std::is_same_v<T, std::optional<std::uint64_t>>) {
          if (word) member = read_number(*word, std::numeric_limits<std::uint64_t>::max()).value();
        } else if constexpr (std::is_same_v<T, std::optional<std::filesystem::path>>) {
          if (word) member = cli::path_from_text(*word);
        } else {
          static_assert(std::is_same_v<T, std::vector<std::string>>);
          if (given != nullptr) member = *given;
        }
      }
    };
    std::apply([&](const auto&... field) { (one(field), ...); }, vorn::fields_of<Record>);
    return record;
  }

  template <class Variant>
  Variant build(std::size_t d) {
    // Turns the command name, known at run time, into a record type by trying each alternative of
    // the Variant. Exactly the matching one is built.
    const std::string_view name = levels_[d].command->name;
    std::optional<Variant> result;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      auto try_one = [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
        using Record = std::variant_alternative_t<N, Variant>;
        if (!result && Record::info.name == name) result.emplace(std::in_place_index<N>, build_record<Record>(d));
      };
      (try_one(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<std::variant_size_v<Variant>>{});
    // A match is certain, since the table's rows for this level were made from the same Variant.
    return std::move(result).value();
  }

  std::span<const std::string> words_;
  std::vector<WordRole> roles_;
  std::vector<Level> levels_;
  // Index of the word being read; mark() calls and look-ahead go by it.
  std::size_t at_ = 0;
};

// The fields of two records of the same kind that differ, as "Record.id".
template <class Record>
void differing_fields(const Record& a, const Record& b, std::vector<std::string>& out);

// `where` is the prefix for a differing choice of command: empty at the top, `Record.id.` inside a
// group. Field differences are named by the record itself.
template <class Variant>
void differing_variants(const Variant& a, const Variant& b, std::vector<std::string>& out, std::string_view where) {
  // Must come before the visit: std::get on `b` throws when it holds another alternative.
  if (a.index() != b.index()) {
    out.push_back(std::string(where) + "variant");
    return;
  }
  std::visit(
      [&](const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        differing_fields(record, std::get<Record>(b), out);
      },
      a);
}

template <class Record>
void differing_fields(const Record& a, const Record& b, std::vector<std::string>& out) {
  auto one = [&](const auto& field) {
    const auto& left = a.*field.member;
    const auto& right = b.*field.member;
    // A group is compared through its variant, so a difference inside a subcommand is reported
    // under that subcommand's record.
    if constexpr (vorn::Group<std::decay_t<decltype(left)>>) {
      differing_variants(left.value, right.value, out,
                         std::string(Record::info.variant) + "." + std::string(field.id) + ".");
    } else if (!(left == right)) {
      out.push_back(std::string(Record::info.variant) + "." + std::string(field.id));
    }
  };
  std::apply([&](const auto&... field) { (one(field), ...); }, vorn::fields_of<Record>);
}

}  // namespace

Prediction predict(std::span<const std::string> words) { return Reader(words).run(); }

// An empty result means that both hold the same command with equal fields, at every depth.
std::vector<std::string> field_differences(const vorn::Commands& expected, const vorn::Commands& actual) {
  std::vector<std::string> out;
  differing_variants(expected.value, actual.value, out, "");
  return out;
}

}  // namespace vorn_model
