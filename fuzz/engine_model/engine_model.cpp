/*
 * Predicts how a command line will be parsed against a drawn grammar: either the error kind that
 * stops it, or the canonical values of the arguments of each command entered, with their sources.
 * One pass over the words fills a stack of levels, one per command entered, and the first word
 * that cannot be read ends it. Only then are the levels finished from the root down, which checks
 * conflicts, lays config and environment values under those of the command line, checks what is
 * required and fills in defaults. Values from words, variables and defaults are judged by the same
 * conversion, which also writes their canonical text. The order of the checks is part of the
 * prediction, because the first failure is the one reported.
 */
#include "engine_model/engine_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace engine_model {

namespace {

using cli::ErrorKind;

// Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t low = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms, and 0x80 to
    // 0xBF are continuation bytes that cannot lead. `low` is the smallest code point that needs
    // this length.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      low = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads its
    // continuation bytes.
    if (i + length > text.size()) return false;
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    std::uint32_t code = lead & (0xFFU >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) return false;
      code = (code << 6) | (next & 0x3FU);
    }
    // The lead byte alone does not rule out every bad form. E0 80 80 decodes to 0, below 0x800, so
    // it is overlong; ED A0 80 decodes to 0xD800, a surrogate; F4 90 80 80 decodes to 0x110000,
    // past the end.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Strict decimal digits with an optional sign ('-' only when
// `minus_allowed`), as a sign and a magnitude; none when the shape is wrong
// or the magnitude is past 2^64 - 1 (past every kind's limits).
struct Whole {
  bool negative = false;  // never for zero
  std::uint64_t magnitude = 0;
};
// `too_large` is set when the digits overflow, and the magnitude has then wrapped, so a caller
// must test the flag before it uses the number.
std::optional<Whole> whole_number(std::string_view word, bool minus_allowed, bool& too_large) {
  Whole out;
  too_large = false;
  if (!word.empty() && (word.front() == '+' || (minus_allowed && word.front() == '-'))) {
    out.negative = word.front() == '-';
    word.remove_prefix(1);
  }
  // Covers both an empty word and a lone sign.
  if (word.empty()) return std::nullopt;
  constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so the test itself cannot overflow. With 1844674407370955161 held,
    // a next digit 5 just fits, while 6 lowers the limit to 1844674407370955160 and sets the flag.
    // The loop goes on, so a later character that is not a digit still yields none.
    if (out.magnitude > (largest - digit) / 10) too_large = true;
    out.magnitude = out.magnitude * 10 + digit;
  }
  // Gives zero one form, so "-0" becomes "0" and compares as equal to a bound of 0.
  if (out.magnitude == 0) out.negative = false;
  return out;
}

// -1, 0 or 1 as the number is below, at or above `bound`.
int compare(const Whole& number, std::int64_t bound) {
  const bool bound_negative = bound < 0;
  // Different signs settle the order without looking at magnitudes; a bound of 0 counts as not
  // negative, as a zero number does.
  if (number.negative != bound_negative) return number.negative ? -1 : 1;
  // Adding 1 before negating keeps the lowest int64 in range: -(bound + 1) is 2^63 - 1, and the 1
  // is put back once the type is unsigned.
  const std::uint64_t size =
      bound_negative ? static_cast<std::uint64_t>(-(bound + 1)) + 1 : static_cast<std::uint64_t>(bound);
  if (number.magnitude == size) return 0;
  // Among negative numbers the larger magnitude is the lower number, so the sign flips the result.
  // For -5 against -3, 5 < 3 is false, which differs from negative = true, so the answer is -1.
  return (number.magnitude < size) != number.negative ? -1 : 1;
}

// A decimal floating-point word: sign, digits with at most one '.', at
// least one digit, an optional exponent with digits.
bool decimal_shaped(std::string_view text) {
  std::size_t at = 0;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  }
  // Digits on either side of the point will do: "5." and ".5" pass, "." and "e5" do not.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // An exponent needs a digit of its own, so "1e" and "1e+" are refused.
    if (at == first) return false;
  }
  return at == text.size();
}

// True for "-5", "-.5" and "-1e3", but not for "-" or "--5". This is what lets a word that starts
// with '-' be a value instead of an option.
bool negative_number(std::string_view word) {
  return word.size() >= 2 && word[0] == '-' && decimal_shaped(word.substr(1));
}

// Seventeen significant digits are enough for a double to survive being written and read back, so
// the text stands for exactly the value that was parsed.
std::string real_text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The word as a value of `arg`, written canonically, or why it is refused.
std::optional<ErrorKind> value_of(const DrawnArg& arg, std::string_view word, std::string& out) {
  // Choices are compared with the word as typed, before any conversion: with a choice "5", the
  // word "+5" is refused although both name the same number.
  if (!arg.choices.empty() && std::find(arg.choices.begin(), arg.choices.end(), word) == arg.choices.end()) {
    return ErrorKind::InvalidValue;
  }
  switch (arg.kind) {
    case Kind::Text:
      if (!valid_utf8(word)) return ErrorKind::InvalidUtf8;
      out = word;
      return std::nullopt;
    case Kind::Path:
      if (word.empty()) return ErrorKind::InvalidValue;
      out = word;
      return std::nullopt;
    case Kind::U64:
    case Kind::U32:
    case Kind::I32:
    case Kind::I64: {
      const bool is_signed = arg.kind == Kind::I32 || arg.kind == Kind::I64;
      bool too_large = false;
      const std::optional<Whole> number = whole_number(word, is_signed, too_large);
      // `number` may hold a wrapped magnitude when `too_large` is set, so both are tested before
      // it is used.
      if (!number || too_large) return ErrorKind::InvalidValue;
      std::uint64_t most = std::numeric_limits<std::uint64_t>::max();  // the largest magnitude of its sign
      if (arg.kind == Kind::U32) most = std::numeric_limits<std::uint32_t>::max();
      // Two's complement has one more negative value than positive: -2147483648 is accepted and
      // 2147483648 is not. The I64 limits on the next line follow the same rule.
      if (arg.kind == Kind::I32) most = number->negative ? 1ULL << 31 : (1ULL << 31) - 1;
      if (arg.kind == Kind::I64) most = number->negative ? 1ULL << 63 : (1ULL << 63) - 1;
      if (number->magnitude > most) return ErrorKind::InvalidValue;
      if (arg.range.min_whole && compare(*number, *arg.range.min_whole) < 0) return ErrorKind::InvalidValue;
      if (arg.range.max_whole && compare(*number, *arg.range.max_whole) > 0) return ErrorKind::InvalidValue;
      // Drops a plus sign and leading zeros, so "+007" is written as "7".
      out = (number->negative ? "-" : "") + std::to_string(number->magnitude);
      return std::nullopt;
    }
    case Kind::F64: {
      std::string_view body = word;
      if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
      // The shape is checked before strtod sees the word, because strtod also takes leading
      // spaces, "inf", "nan" and hexadecimal forms.
      if (!decimal_shaped(body)) return ErrorKind::InvalidValue;
      // strtod needs a terminating null, which a view into a longer word does not promise.
      const std::string text(word);
      const double value = std::strtod(text.c_str(), nullptr);
      if (std::isinf(value)) return ErrorKind::InvalidValue;
      // Rounded to zero from a number that is not zero: too close to zero to hold.
      const bool nonzero_digit =
          body.substr(0, body.find_first_of("eE")).find_first_of("123456789") != std::string_view::npos;
      // Only the digits before the exponent count: "1e-400" rounds to zero and is refused, while
      // "0e5" really is zero and is accepted.
      if (value == 0 && nonzero_digit) return ErrorKind::InvalidValue;
      if (arg.range.min_real && value < *arg.range.min_real) return ErrorKind::InvalidValue;
      if (arg.range.max_real && value > *arg.range.max_real) return ErrorKind::InvalidValue;
      // Whole bounds on a real argument are applied too, after conversion to double.
      if (arg.range.min_whole && value < static_cast<double>(*arg.range.min_whole)) return ErrorKind::InvalidValue;
      if (arg.range.max_whole && value > static_cast<double>(*arg.range.max_whole)) return ErrorKind::InvalidValue;
      out = real_text(value);
      return std::nullopt;
    }
    case Kind::Flag: out = "true"; return std::nullopt;
  }
  return std::nullopt;
}

// Whether two canonical values of `kind` are equal, as the engine compares values.
bool same_value(Kind kind, const std::string& a, const std::string& b) {
  // Equal reals can have different canonical texts: "-0" and "0" differ as strings but are equal
  // as numbers.
  if (kind == Kind::F64) return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
  return a == b;
}

// A lone "-" is not an option, so it can be the value of a named argument or a positional.
bool looks_like_option(std::string_view word) { return word.size() >= 2 && word.front() == '-'; }

// The kinds that can hold a negative number, and so may take a word such as "-5" that would
// otherwise be read as options.
bool signed_kind(Kind kind) { return kind == Kind::I32 || kind == Kind::I64 || kind == Kind::F64; }

// What is known so far about one argument at one level. By the time its level is finished at most
// one of the three `by_` flags is set, because config and environment skip an argument given on
// the command line and a variable clears `by_config`. A default sets only `source` and `values`,
// so `given()` stays false for it.
struct ArgState {
  bool by_command_line = false;
  bool by_environment = false;
  bool by_config = false;
  std::string place{};  // of the setting, by_config
  Source source = Source::None;
  std::vector<std::string> values{};
  // Occurrences seen on the command line, used with Repeat::Count; `values` then holds just this
  // number as text.
  std::uint64_t count = 0;
  [[nodiscard]] bool given() const { return by_command_line || by_environment || by_config; }
};

// One command on the path entered so far, with the state of its arguments. `args` runs parallel to
// the command's own list, so the drawn command must stay in place and unchanged while the level is
// in use.
struct Level {
  const DrawnCommand* command = nullptr;
  std::vector<ArgState> args{};
  std::size_t positionals_filled = 0;
  // The trailing positional once it has its first value. From then on each word at this level goes
  // to it, even "--" or something that looks like an option.
  const DrawnArg* open_list = nullptr;
  // Set by "--". After it, words at this level are read as positionals, so no option or subcommand
  // is recognised any more.
  bool options_ended = false;
  // Set for each word read while this is the innermost level, which includes the name of the
  // subcommand that opens the next one.
  bool has_words = false;

  explicit Level(const DrawnCommand& cmd) : command(&cmd), args(cmd.args.size()) {}
  // Works by address, so `arg` must be the element inside this command's `args`, not a copy and
  // not an argument of another level. That is why callers pass the owning level along with a
  // global argument.
  std::size_t index_of(const DrawnArg& arg) const { return static_cast<std::size_t>(&arg - command->args.data()); }
  ArgState& state(const DrawnArg& arg) { return args[index_of(arg)]; }
  ArgState* state(const std::string& id) {
    const DrawnArg* arg = command->find_arg(id);
    return arg == nullptr ? nullptr : &state(*arg);
  }
  [[nodiscard]] bool extended() const {
    return std::any_of(command->args.begin(), command->args.end(), [](const DrawnArg& a) { return a.extended(); });
  }
  // Finds the first unfilled positional in declaration order, or null when all are filled. A
  // positional list is not counted as filled, so it keeps being returned and takes further values.
  [[nodiscard]] const DrawnArg* next_positional() const {
    std::size_t rank = 0;
    for (const DrawnArg& arg : command->args) {
      if (arg.positional() && rank++ == positionals_filled) return &arg;
    }
    return nullptr;
  }
};

using Stop = std::optional<ErrorKind>;

// One reading of one command line. It holds references to the root, the words, the environment and
// the config, which must outlive it, and it gathers state as it goes, so each prediction needs a
// new object.
class Reading {
 public:
  Reading(const DrawnCommand& root, std::span<const std::string> words, const Environment& environment,
          const ConfigInput* config)
      : root_(root), words_(words), environment_(environment), config_(config) {
    levels_.emplace_back(root);
  }

  Prediction run() {
    // Word 0 is the program name. `at_` is a member because read_named moves it on when it takes
    // the next word as a value, and the loop then skips that word.
    for (at_ = 1; at_ < words_.size(); ++at_) {
      if (Stop stop = read(words_[at_])) {
        Prediction out{stop, {}, looked_up_};
        // When an option took the following word and that word was refused, `at_` already stands
        // at the value, not at the option.
        out.stopped_at = at_;
        out.stopped_depth = levels_.size() - 1;
        out.in_help_chain = in_help_chain_;
        return out;
      }
    }
    // A refused config is reported only after all the words were read, so a bad word, or a request
    // for help, comes first. It still precedes every check made in finish.
    if (config_ != nullptr && config_->refused) return {config_->refused, {}, looked_up_, true};
    // Each level is finished completely, defaults included, before the next, so a missing argument
    // at the root is reported ahead of a conflict in its subcommand.
    for (std::size_t d = 0; d < levels_.size(); ++d) {
      if (Stop stop = finish(d)) return {stop, {}, looked_up_};
    }
    Prediction out;
    for (Level& level : levels_) {
      LevelValues values{level.command->name, {}, {}, {}};
      for (const DrawnArg& arg : level.command->args) {
        const ArgState& state = level.state(arg);
        values.values.emplace_back(arg.id, state.values);
        values.sources.push_back(state.values.empty() ? Source::None : state.source);
        values.places.push_back(state.by_config ? state.place : std::string());
      }
      out.levels.push_back(std::move(values));
    }
    out.looked_up = looked_up_;
    return out;
  }

 private:
  Level& level() { return levels_.back(); }
  const DrawnCommand& command() { return *level().command; }
  [[nodiscard]] bool version_here() const { return levels_.size() == 1 && root_.version.has_value(); }

  Stop read(const std::string& word) {
    level().has_words = true;
    // No flag needs setting here, as the word that opened the list has already marked the argument
    // as given.
    if (level().open_list != nullptr) return add(*level().open_list, word, level());
    if (!level().options_ended) {
      if (word == "--") {
        level().options_ended = true;
        return std::nullopt;
      }
      if (word.size() > 2 && word.starts_with("--")) return read_long(std::string_view(word).substr(2));
      // A short cluster needs a character after the '-'. A negative number goes on to the
      // positional when that one can take it: "-5" is a value for an I64 positional, but is read
      // as options for a Text one.
      if (word.size() >= 2 && word[0] == '-' && !number_for_positional(word)) return read_short(word);
      if (!command().subcommands.empty() && !number_for_positional(word)) {
        // Names and aliases of subcommands win over a waiting positional. The new level starts
        // with its own positionals and its own `options_ended`.
        if (const DrawnCommand* sub = command().find_subcommand(word)) {
          levels_.emplace_back(*sub);
          return std::nullopt;
        }
        // Only reached in a command that has subcommands; elsewhere "help" is an ordinary value.
        if (word == "help") return read_help_chain();
        // A word that names no subcommand may still fill a positional, and the error changes with
        // it: UnknownSubcommand here, UnexpectedValue below for a command without subcommands or
        // after "--".
        if (level().next_positional() == nullptr) return ErrorKind::UnknownSubcommand;
      }
    }
    const DrawnArg* arg = level().next_positional();
    if (arg == nullptr) return ErrorKind::UnexpectedValue;
    if (Stop stop = add(*arg, word, level())) return stop;
    level().state(*arg).by_command_line = true;
    if (arg->trailing) {
      // A trailing list closes the level to everything else, while a plain `list` neither opens it
      // nor counts as filled, so options between its values are still read.
      level().open_list = arg;
    } else if (!arg->list) {
      ++level().positionals_filled;
    }
    return std::nullopt;
  }

  // A negative number the next positional takes: that positional is signed
  // or floating, and no short option here or global one above is named by
  // the character after the '-'.
  bool number_for_positional(std::string_view word) {
    if (!negative_number(word)) return false;
    const DrawnArg* next = level().next_positional();
    if (next == nullptr || !signed_kind(next->kind)) return false;
    // A declared short option named by that digit or point wins: with a short option '5', "-5" is
    // that option and not a number.
    if (command().find_short(word[1]) != nullptr) return false;
    for (std::size_t d = 0; d + 1 < levels_.size(); ++d) {
      for (const DrawnArg& arg : levels_[d].command->args) {
        if (arg.global && arg.short_name == word[1]) return false;
      }
    }
    return true;
  }

  // Splits at the first '=', so "--name=a=b" gives the name "name" and the value "a=b", and
  // "--name=" attaches an empty value, which differs from attaching none.
  Stop read_long(std::string_view body) {
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    std::optional<std::string_view> attached;
    if (eq != std::string_view::npos) attached = body.substr(eq + 1);
    if (const DrawnArg* arg = name.empty() ? nullptr : command().find_long(name)) {
      return read_named(*arg, attached, level(), false);
    }
    // The command's own long names were tried first, and the generated names come before negations
    // and globals. The version name works only at the root, and only when the root has a version.
    const bool help = name == "help";
    if (help || (name == "version" && version_here())) {
      if (attached) return ErrorKind::UnexpectedValue;
      return help ? ErrorKind::DisplayHelp : ErrorKind::DisplayVersion;
    }
    // A negation of this command, or a global (or its negation) of a command above, the nearest first.
    for (std::size_t d = levels_.size(); d-- > 0;) {
      const bool own = d + 1 == levels_.size();
      for (const DrawnArg& arg : levels_[d].command->args) {
        // Of the commands above, only global arguments are visible. For the current command the
        // loop matters just for negations, because its long names were already looked up.
        if (!own && !arg.global) continue;
        if (!own && !arg.long_name.empty() && arg.long_name == name)
          return read_named(arg, attached, levels_[d], false);
        if (!arg.negation.empty() && arg.negation == name) return read_named(arg, attached, levels_[d], true);
      }
    }
    return ErrorKind::UnknownArgument;
  }

  // Reads a cluster from left to right. Arguments without a value let it go on; the first that
  // takes one uses up the rest of the word. With flag 'v' and option 'n', "-vn5" sets v and gives
  // n the value 5.
  Stop read_short(std::string_view word) {
    for (std::size_t at = 1; at < word.size(); ++at) {
      const DrawnArg* arg = command().find_short(word[at]);
      Level* owner = &level();
      if (arg == nullptr) {
        if (word[at] == 'h') return ErrorKind::DisplayHelp;
        if (word[at] == 'V' && version_here()) return ErrorKind::DisplayVersion;
        // Starts at the parent, since the current command was searched above, and stops at the
        // nearest global with this name. `owner` must move with `arg`, or the state would be
        // sought in the wrong level.
        for (std::size_t d = levels_.size() - 1; d-- > 0 && arg == nullptr;) {
          for (const DrawnArg& candidate : levels_[d].command->args) {
            if (candidate.global && candidate.short_name == word[at]) {
              arg = &candidate;
              owner = &levels_[d];
              break;
            }
          }
        }
        if (arg == nullptr) return ErrorKind::UnknownArgument;
      }
      if (arg->takes_no_value()) {
        if (Stop stop = read_named(*arg, std::nullopt, *owner, false)) return stop;
        continue;
      }
      std::string_view rest = word.substr(at + 1);
      std::optional<std::string_view> attached;
      // "-n5" and "-n=5" both give 5, and "-n=" gives an empty value. With nothing after the
      // letter, the value comes from the next word.
      if (rest.starts_with('=')) {
        attached = rest.substr(1);
      } else if (!rest.empty()) {
        attached = rest;
      }
      return read_named(*arg, attached, *owner, false);
    }
    return std::nullopt;
  }

  // The one place where named arguments take effect, for long, short and negated forms alike.
  // `owner` is the level that declares the argument, so a global given inside a subcommand is
  // stored, and later checked, at the level above.
  Stop read_named(const DrawnArg& arg, std::optional<std::string_view> attached, Level& owner, bool negated) {
    ArgState& state = owner.state(arg);
    // The repeat rule comes before any look at the value, so a refused repetition is a conflict
    // even when its value is missing or bad. A flag and its negation share this state, so giving
    // both counts as a repetition.
    if (state.by_command_line) {
      if (arg.repeat == Repeat::Refuse) return ErrorKind::ArgumentConflict;
      if (arg.repeat == Repeat::LastWins) state.values.clear();
    }
    if (arg.takes_no_value()) {
      if (attached) return ErrorKind::UnexpectedValue;
      state.by_command_line = true;
      state.source = Source::CommandLine;
      if (arg.repeat == Repeat::Count) {
        // Replaces the old number instead of adding to it, so three occurrences leave the single
        // value "3".
        state.values = {std::to_string(++state.count)};
      } else {
        state.values.emplace_back(negated ? "false" : "true");
      }
      return std::nullopt;
    }
    std::string_view value;
    if (attached) {
      value = *attached;
    } else if (at_ + 1 < words_.size() &&
               (!looks_like_option(words_[at_ + 1]) || (signed_kind(arg.kind) && negative_number(words_[at_ + 1])))) {
      // The next word was accepted because it does not look like an option, or is a negative
      // number for a kind that can hold one. An option-like word is never taken, so "--name
      // --other" fails for lack of a value; "--name=--other" attaches it.
      value = words_[++at_];
    } else {
      return ErrorKind::InvalidValue;
    }
    state.by_command_line = true;
    return add_split(arg, value, owner, Source::CommandLine);
  }

  // The values of one occurrence, split at the argument's delimiter.
  Stop add_split(const DrawnArg& arg, std::string_view text, Level& owner, Source from) {
    if (arg.delimiter == '\0') return add(arg, text, owner, from);
    for (std::size_t start = 0;;) {
      // Without a further delimiter `find` returns npos, and the minimum turns that into the end
      // of the text. Empty pieces are kept: "a," split at ',' gives "a" and then "", and an empty
      // text gives one empty value.
      const std::size_t end = std::min(text.find(arg.delimiter, start), text.size());
      if (Stop stop = add(arg, text.substr(start, end - start), owner, from)) return stop;
      if (end == text.size()) return std::nullopt;
      start = end + 1;
    }
  }

  // Follows the words after `help` down the subcommand tree without entering levels. It ends in a
  // stop whatever it finds: help for the command reached, or UnknownSubcommand for a word that
  // names none.
  Stop read_help_chain() {
    in_help_chain_ = true;
    const DrawnCommand* target = &command();
    for (std::size_t n = at_ + 1; n < words_.size(); ++n) {
      const std::string& word = words_[n];
      if (word == "--help" || word == "-h") return ErrorKind::DisplayHelp;
      const DrawnCommand* sub = target->find_subcommand(word);
      // A repeated "help" stays at the same command, but only where there are subcommands and none
      // of them is called "help".
      if (sub == nullptr && word == "help" && !target->subcommands.empty()) continue;
      if (sub == nullptr) return ErrorKind::UnknownSubcommand;
      target = sub;
    }
    return ErrorKind::DisplayHelp;
  }

  // Converts first and stores after, so a refused word leaves the argument's state as it was.
  // Marking the argument as given is left to the caller, which is how defaults can use this
  // without counting as given.
  Stop add(const DrawnArg& arg, std::string_view word, Level& owner, Source from = Source::CommandLine) {
    std::string value;
    if (Stop stop = value_of(arg, word, value)) return stop;
    ArgState& state = owner.state(arg);
    state.values.push_back(std::move(value));
    state.source = from;
    return std::nullopt;
  }

  std::optional<std::string> variable(const std::string& name) {
    // Recorded whether or not the variable is set, so the prediction also shows which names are
    // read and in what order.
    looked_up_.push_back(name);
    for (const auto& [known, value] : environment_) {
      if (known == name) return value;
    }
    return std::nullopt;
  }

  Stop read_environment(Level& lvl) {
    for (const DrawnArg& arg : lvl.command->args) {
      ArgState& state = lvl.state(arg);
      // The command line wins, and its variable is then not even looked up, so it does not appear
      // among the recorded names.
      if (arg.env.empty() || state.by_command_line) continue;
      const std::optional<std::string> text = variable(arg.env);
      if (!text || text->empty()) continue;  // an empty variable is unset, whatever the kind
      if (state.by_config) {                 // a variable replaces a file's value
        state.values.clear();
        state.by_config = false;
      }
      // A flag read from a variable takes these eight words only, in lower case, unlike value_of,
      // which turns a flag's word into "true" whatever it says.
      if (arg.kind == Kind::Flag) {
        const bool on = *text == "1" || *text == "true" || *text == "yes" || *text == "on";
        const bool off = *text == "0" || *text == "false" || *text == "no" || *text == "off";
        if (!on && !off) return ErrorKind::InvalidValue;
        state.values = {on ? "true" : "false"};
        state.source = Source::Environment;
      } else if (Stop stop = add_split(arg, *text, lvl, Source::Environment)) {
        return stop;
      }
      state.by_environment = true;
    }
    return std::nullopt;
  }

  // The steps depend on their order. Conflicts are judged before config and environment are
  // applied, so only words on the command line can conflict; needs and requirements come after, so
  // a value from any of the three satisfies them; defaults come last and satisfy none of them.
  Stop finish(std::size_t d) {
    Level& lvl = levels_[d];
    const DrawnCommand& cmd = *lvl.command;
    if (cmd.arg_required_else_help && !lvl.has_words) return ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
    const auto by_command_line = [&](const std::string& id) {
      const ArgState* state = lvl.state(id);
      return state != nullptr && state->by_command_line;
    };
    const auto given = [&](const std::string& id) {
      const ArgState* state = lvl.state(id);
      return state != nullptr && state->given();
    };
    for (const DrawnArg& arg : cmd.args) {
      if (!by_command_line(arg.id)) continue;
      for (const std::string& other : arg.conflicts) {
        if (by_command_line(other)) return ErrorKind::ArgumentConflict;
      }
    }
    for (const DrawnGroup& group : cmd.groups) {
      const auto count = std::count_if(group.members.begin(), group.members.end(), by_command_line);
      if (!group.multiple && count > 1) return ErrorKind::ArgumentConflict;
    }
    apply_config(d);
    // Skipping this for a plain level changes nothing, because without an extended argument there
    // is no variable, need or required-unless to handle.
    if (lvl.extended()) {
      if (Stop stop = read_environment(lvl)) return stop;
      for (const DrawnArg& arg : cmd.args) {
        if (arg.required_unless.empty() || given(arg.id)) continue;
        // One given argument from the list is enough to lift the requirement.
        if (std::none_of(arg.required_unless.begin(), arg.required_unless.end(), given)) {
          return ErrorKind::MissingRequiredArgument;
        }
      }
      for (const DrawnArg& arg : cmd.args) {
        if (!given(arg.id)) continue;
        if (!std::all_of(arg.needs.begin(), arg.needs.end(), given)) return ErrorKind::MissingRequiredArgument;
      }
    }
    for (const DrawnArg& arg : cmd.args) {
      if (arg.required && !given(arg.id)) return ErrorKind::MissingRequiredArgument;
    }
    for (const DrawnGroup& group : cmd.groups) {
      if (group.required && std::none_of(group.members.begin(), group.members.end(), given)) {
        return ErrorKind::MissingRequiredArgument;
      }
    }
    // Only the innermost level can lack a subcommand; a level above has one by having a level
    // below it.
    if (!cmd.subcommands.empty() && d + 1 == levels_.size() && cmd.subcommand_required) {
      return ErrorKind::MissingSubcommand;
    }
    for (const DrawnArg& arg : cmd.args) {
      ArgState& state = lvl.state(arg);
      if (state.given()) continue;
      std::optional<std::string> word;
      // The first rule that holds decides, and later rules and the plain default are then ignored.
      // A rule looks only at arguments that were given, so one argument's default cannot set off
      // another's.
      for (const DrawnCondition& rule : arg.defaults_if) {
        const DrawnArg* other = cmd.find_arg(rule.other);
        if (other == nullptr || !given(rule.other)) continue;
        if (rule.when) {
          std::string wanted;
          if (other->kind == Kind::Flag) {
            // Taken as written, because value_of would turn "false" into "true" for a flag and the
            // rule would match the wrong state.
            wanted = *rule.when;
          } else if (value_of(*other, *rule.when, wanted)) {
            // A word the other argument would refuse can never equal a value it holds, so the rule
            // is passed over and not reported.
            continue;
          }
          const std::vector<std::string>& held = lvl.state(*other).values;
          // For an argument with several values, one equal value is enough.
          if (std::none_of(held.begin(), held.end(),
                           [&](const std::string& v) { return same_value(other->kind, v, wanted); })) {
            continue;
          }
        }
        word = rule.value;
        break;
      }
      if (!word) word = arg.default_value;
      if (arg.kind == Kind::Flag) {
        // A flag ends up with a value in any case: "false" when nothing gave it and no default
        // says "true".
        state.values = {word && *word == "true" ? "true" : "false"};
        state.source = Source::Default;
      } else if (word) {
        // The default goes in as one value: it is not split at the delimiter, unlike the text of a
        // variable.
        if (Stop stop = add(arg, *word, lvl, Source::Default)) return stop;
      }
    }
    return std::nullopt;
  }

  // The nearest setting of each argument of level `d` the command line did not give.
  void apply_config(std::size_t d) {
    if (config_ == nullptr) return;
    Level& lvl = levels_[d];
    std::vector<std::string> path;
    // Uses the declared names, not the aliases typed, and leaves out the root, whose own settings
    // therefore have an empty path.
    for (std::size_t k = 1; k <= d; ++k) path.push_back(levels_[k].command->name);
    for (const DrawnArg& arg : lvl.command->args) {
      ArgState& state = lvl.state(arg);
      if (state.by_command_line) continue;
      for (const ConfigSetting& setting : config_->settings) {
        if (setting.id != arg.id || setting.path != path) continue;
        // The first setting that matches wins, so the order of `settings` decides. Its values are
        // taken as they stand, without value_of, so they must already be canonical for the
        // comparisons in conditional defaults to work.
        state.values = setting.values;
        state.source = Source::ConfigFile;
        state.by_config = true;
        state.place = setting.place;
        break;
      }
    }
  }

  const DrawnCommand& root_;
  std::span<const std::string> words_;
  const Environment& environment_;
  const ConfigInput* config_;
  std::vector<Level> levels_;
  std::vector<std::string> looked_up_;
  std::size_t at_ = 0;
  bool in_help_chain_ = false;
};

}  // namespace

// `config` may be null, which means no config at all. The references need to live only for the
// length of the call.
Prediction predict(const DrawnCommand& root, std::span<const std::string> words, const Environment& environment,
                   const ConfigInput* config) {
  return Reading(root, words, environment, config).run();
}

// `canonical` is written only when the word is accepted; after a refusal it keeps what it held.
bool accepts(const DrawnArg& arg, std::string_view word, std::string& canonical) {
  return !value_of(arg, word, canonical).has_value();
}

}  // namespace engine_model
