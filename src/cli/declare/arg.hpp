#pragma once
/// @file
/// Declaration of one argument of a command.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/declare/custom_value.hpp"
#include "cli/declare/id_list.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/declare/value_rules.hpp"

namespace cli {

/// A parse's error (error/error.hpp); only named here.
class Error;
class JsonWriter;
struct Arg;

namespace detail {
/// What only an argument that declares them needs of the engine: the parse of
/// the signed and floating kinds, the checks of a range and of possible
/// values, and what help says of them. Reached through Arg::value_checks,
/// which the builders of these features set, so that a tool whose grammar
/// declares none of them links none of them.
struct ValueChecks {
  /// Kinds I32 and I64.
  Result<Value, Error> (*parse_signed)(const Arg& arg, std::string_view word);
  /// Kind F64.
  Result<Value, Error> (*parse_floating)(const Arg& arg, std::string_view word);
  /// A number of the argument's kind, checked against its declared range.
  Result<Value, Error> (*within_range)(const Arg& arg, std::string_view word, Value value);
  /// Whether `word` is one of the declared possible values.
  bool (*is_choice)(const Arg& arg, std::string_view word);
  /// The error for a word that is none of them.
  Error (*not_a_choice)(const Arg& arg, std::string_view word);
  /// Appends what help says of the range and the possible values.
  void (*append_notes)(std::string& help, const Arg& arg);
};
/// The one set of those checks, defined by the value parser (values/parse_value.cpp).
extern const ValueChecks value_checks;

/// The checks a parse makes only at a command with an argument that declares
/// env, needs, required_unless, defaults_if, global or a negation; defined by
/// the reader (read/requirements.hpp).
struct RelationChecks;
/// The one set of those checks, which the builders of these features point an
/// argument at: a tool whose grammar declares none of them links none of them.
extern const RelationChecks relation_checks;

/// The relations an argument declares, one bit each in Arg::relations: a
/// parse reads these bits, set by the builders, rather than the four lists.
inline constexpr std::uint8_t reads_environment = 1U << 0U;
inline constexpr std::uint8_t has_needs = 1U << 1U;
inline constexpr std::uint8_t has_required_unless = 1U << 2U;
inline constexpr std::uint8_t has_conditional_defaults = 1U << 3U;
}  // namespace detail

/// What a later occurrence of a named argument does.
enum class Repeat : std::uint8_t {
  Refuse,    ///< an error: "cannot be used multiple times"
  Count,     ///< a flag whose value is how often it was given (kind U64)
  Collect,   ///< every value is kept, in command-line order
  LastWins,  ///< the later occurrence replaces the earlier one
};

/// A default that applies when another argument has a given value (or, with
/// no value named, when it is given at all).
struct ConditionalDefault {
  std::string_view other;                ///< the id of the argument looked at
  std::optional<std::string_view> when;  ///< its value, as a word; none: given at all
  std::string_view value;                ///< the word parsed as this argument's value then
};

namespace detail {
// Not constexpr: a call from ValueName's constructor, made only for a name
// with a lower-case letter, stops the compilation there (without a throw, so
// that a tool built with -fno-exceptions compiles too).
void a_value_name_is_written_in_capitals_is_it_the_id_given_second();
}  // namespace detail

/// The name of an option's value in help and messages ("N" in `--jobs <N>`),
/// written in capitals. A literal is checked as it is compiled, so that an id
/// and a value name given in the wrong order (`Arg::option("N", "jobs")`) do
/// not compile; a name made at run time goes through Arg::with_value_name.
struct ValueName {
  std::string_view text;  ///< empty: the id in capitals
  constexpr ValueName() = default;
  /// From a literal without lower-case letters.
  template <std::size_t N>
  consteval ValueName(const char (&name)[N]) : text(name, N - 1) {  // NOLINT(google-explicit-constructor)
    for (const char c : text) {
      if (c >= 'a' && c <= 'z') detail::a_value_name_is_written_in_capitals_is_it_the_id_given_second();
    }
  }
};

/// One argument of a command: a positional, an option that takes a value, or
/// a flag. Made by a builder, whose first argument is the id (and, but for
/// a positional, the long name, unless with_long() gives another), and
/// refined by the with_* setters: `Arg::option("jobs", "N")` (`--jobs <N>`),
/// `Arg::flag("quiet")`, `Arg::counter("verbose").with_short('v')`,
/// `Arg::positional("file", "FILE")`.
///
/// Every text is a view: declarations are meant to be built from string
/// literals (or other storage that outlives the command), so building a large
/// grammar copies no text.
///
/// The flags and the trailing list of `examples/count.cpp`:
/// @snippet examples/count.cpp count-declare
struct Arg {
  /// Unique in its command; the key of its values in Matches.
  std::string_view id;
  std::string_view long_name;  ///< without "--"; empty for a positional
  char short_name = '\0';      ///< without "-"; '\0' for none
  /// "TIMEOUT" in "--timeout <TIMEOUT>"; empty: the id in capitals.
  std::string_view value_name;
  /// What its values are.
  ValueKind kind = ValueKind::Text;
  /// A numeric kind's bounds; none by default.
  NumberRange range;
  /// The only values it takes, each with its help; empty: whatever its kind takes.
  std::span<const Choice> choices;
  /// Kind Custom: the tool's function that makes the value from a word.
  CustomParse parse = nullptr;
  /// Kind Custom: writes the JSON Schema members of one value (its "type" and
  /// what the parse function holds it to, such as a "pattern"), as the records'
  /// schema shows the type; null for a type with none, which the tool schemas
  /// then take as any word. Set by the records layer from the type's ValueForm.
  void (*value_schema)(JsonWriter& out, bool nullable, const Arg& arg) = nullptr;
  /// Set by with_kind for a signed or floating kind, and by the builders of
  /// a range and of possible values; null for an argument with none of them.
  const detail::ValueChecks* value_checks = nullptr;
  /// A parse without it fails.
  bool required = false;
  bool trailing = false;  ///< last positional: one or more values, takes every later word
  /// The word parsed when it is not given.
  std::optional<std::string_view> default_value;
  /// Its line in help.
  std::string_view help;
  IdList conflicts;  ///< ids that may not be given with this one
  /// What a second occurrence does; Refuse for a positional.
  Repeat repeat = Repeat::Refuse;
  /// With Repeat::Collect: each value is split at this character; '\0' for none.
  char delimiter = '\0';
  /// A positional list of one or more values that leaves options to be read
  /// among them, unlike a trailing one.
  bool list = false;
  /// Accepted after the declaring command's subcommands too; its values stay
  /// in the declaring command's matches.
  bool global = false;
  /// Which of env, needs, required_unless and defaults_if it declares
  /// (detail::reads_environment and the bits after it), set by their
  /// builders: a parse checks only the relations a bit names.
  std::uint8_t relations = 0;
  /// Set by the builders of env, needs, required_unless, defaults_if, global
  /// and negation: a parse looks for these only in a command with an argument
  /// that declares one, so that a grammar without them pays nothing, neither
  /// in time nor in the size of the tool; null for an argument without them.
  const detail::RelationChecks* extended = nullptr;
  /// A flag's long name that sets it false ("no-color"); empty for none.
  std::string_view negation;
  /// The environment variable read when the command line gives no value; set
  /// to the empty text it counts as unset, whatever the kind (a flag reads
  /// 1/true/yes/on and 0/false/no/off).
  std::string_view env;
  /// Ids of arguments that must be given when this one is.
  IdList needs;
  /// Required unless one of these ids is given.
  IdList required_unless;
  /// Defaults that apply, the first that holds, before `default_value`.
  std::span<const ConditionalDefault> defaults_if;
  /// The heading of the help section it is listed under, as shown ("Network:");
  /// empty: "Options:" or "Arguments:".
  std::string_view heading;

  /// Neither a long nor a short name: filled by position.
  [[nodiscard]] constexpr bool is_positional() const { return long_name.empty() && short_name == '\0'; }
  /// Takes no value: true when given, false when not.
  [[nodiscard]] constexpr bool is_flag() const { return kind == ValueKind::Flag; }
  /// Given with no value: a flag or a counted flag.
  [[nodiscard]] constexpr bool takes_no_value() const { return is_flag() || repeat == Repeat::Count; }
  /// Takes several values: a trailing or positional list, or a collected option.
  [[nodiscard]] constexpr bool is_repeatable() const { return trailing || list || repeat == Repeat::Collect; }

  /// @name Builders
  /// So a declaration reads as one expression.
  /// @{

  /// A positional of kind Text, filled by position.
  static constexpr Arg positional(std::string_view id, ValueName value_name = {}) {
    Arg arg;
    arg.id = id;
    arg.value_name = value_name.text;
    return arg;
  }
  /// An option `--id <value_name>` of kind Text; its long name is its id
  /// unless with_long says otherwise, its value name the id in capitals
  /// unless one is given.
  static constexpr Arg option(std::string_view id, ValueName value_name = {}) {
    Arg arg;
    arg.id = id;
    arg.long_name = id;
    arg.value_name = value_name.text;
    return arg;
  }
  /// A flag `--id`; its long name is its id unless with_long says otherwise.
  static constexpr Arg flag(std::string_view id) {
    Arg arg = option(id);
    arg.kind = ValueKind::Flag;
    return arg;
  }
  /// A counted flag `--id`: its value (kind U64) is how often it is given; its default "0".
  static constexpr Arg counter(std::string_view id) {
    Arg arg = option(id);
    arg.kind = ValueKind::U64;
    arg.repeat = Repeat::Count;
    arg.default_value = "0";
    return arg;
  }
  /// Given as `--name` rather than as its id; empty: no long name (then it
  /// needs a short one).
  constexpr Arg& with_long(std::string_view name) {
    long_name = name;
    return *this;
  }
  /// Values of kind `k`.
  constexpr Arg& with_kind(ValueKind k) {
    kind = k;
    if (is_signed_kind(k)) value_checks = &detail::value_checks;
    return *this;
  }
  /// Also given as `-name`.
  constexpr Arg& with_short(char name) {
    short_name = name;
    return *this;
  }
  /// Its value named `name` in help and messages.
  constexpr Arg& with_value_name(std::string_view name) {
    value_name = name;
    return *this;
  }
  /// Required, or with `on` false not.
  constexpr Arg& with_required(bool on = true) {
    required = on;
    return *this;
  }
  /// The trailing positional, or with `on` false not.
  constexpr Arg& with_trailing(bool on = true) {
    trailing = on;
    return *this;
  }
  /// `text` is parsed as its value when it is not given.
  constexpr Arg& with_default(std::string_view text) {
    default_value = text;
    return *this;
  }
  /// Numbers from `min` to `max`, both included (any numeric kind; whole or floating bounds).
  template <class Min, class Max>
  constexpr Arg& with_range(Min min, Max max) {
    range.min = Bound::of(min);
    range.max = Bound::of(max);
    value_checks = &detail::value_checks;
    return *this;
  }
  /// Numbers of at least `min`.
  template <class Min>
  constexpr Arg& with_min(Min min) {
    range.min = Bound::of(min);
    value_checks = &detail::value_checks;
    return *this;
  }
  /// Numbers of at most `max`.
  template <class Max>
  constexpr Arg& with_max(Max max) {
    range.max = Bound::of(max);
    value_checks = &detail::value_checks;
    return *this;
  }
  /// Takes only the values `values`, compared as typed (their kind checks them too).
  constexpr Arg& with_choices(std::span<const Choice> values) {
    choices = values;
    value_checks = &detail::value_checks;
    return *this;
  }
  /// Values of the tool's own type T, made by `Parse`: a function
  /// `cli::Result<T, std::string> (std::string_view word)` whose error is the
  /// reason the word is refused ("expected an IPv4 address such as 10.0.0.1").
  /// Read back with Matches::take_one<T>.
  template <auto Parse>
  constexpr Arg& with_parser() {
    kind = ValueKind::Custom;
    parse = &detail::erased_parse<Parse>;
    return *this;
  }
  /// Its help text.
  constexpr Arg& with_help(std::string_view text) {
    help = text;
    return *this;
  }
  /// May not be given with any of the arguments `ids`.
  constexpr Arg& with_conflicts(IdList ids) {
    conflicts = ids;
    return *this;
  }
  /// What a later occurrence does (see Repeat).
  constexpr Arg& with_repeat(Repeat what) {
    repeat = what;
    return *this;
  }
  /// Every occurrence is kept and each value split at `separator` ('\0': not split).
  constexpr Arg& with_collect(char separator = '\0') {
    repeat = Repeat::Collect;
    delimiter = separator;
    return *this;
  }
  /// A positional list of one or more values among which options may stand.
  constexpr Arg& with_list(bool on = true) {
    list = on;
    return *this;
  }
  /// Accepted after the subcommands of the command that declares it.
  constexpr Arg& with_global(bool on = true) {
    global = on;
    if (on) extended = &detail::relation_checks;
    return *this;
  }
  /// A flag that `--name` sets false; the last of the two given wins.
  constexpr Arg& with_negation(std::string_view name) {
    negation = name;
    repeat = Repeat::LastWins;
    extended = &detail::relation_checks;
    return *this;
  }
  /// Reads environment variable `name` when the command line gives no value
  /// (an empty variable counts as unset).
  constexpr Arg& with_env(std::string_view name) {
    env = name;
    if (!name.empty()) relations = static_cast<std::uint8_t>(relations | detail::reads_environment);
    extended = &detail::relation_checks;
    return *this;
  }
  /// When given, the arguments `ids` must be given too.
  constexpr Arg& with_needs(IdList ids) {
    needs = ids;
    if (!ids.empty()) relations = static_cast<std::uint8_t>(relations | detail::has_needs);
    extended = &detail::relation_checks;
    return *this;
  }
  /// Required unless one of the arguments `ids` is given.
  constexpr Arg& with_required_unless(IdList ids) {
    required_unless = ids;
    if (!ids.empty()) relations = static_cast<std::uint8_t>(relations | detail::has_required_unless);
    extended = &detail::relation_checks;
    return *this;
  }
  /// Defaults that depend on other arguments' values (see ConditionalDefault).
  constexpr Arg& with_defaults_if(std::span<const ConditionalDefault> rules) {
    defaults_if = rules;
    if (!rules.empty()) relations = static_cast<std::uint8_t>(relations | detail::has_conditional_defaults);
    extended = &detail::relation_checks;
    return *this;
  }
  /// Listed in help under `title` as shown (e.g. "Network:"), a section of its own.
  constexpr Arg& with_heading(std::string_view title) {
    heading = title;
    return *this;
  }
  /// @}
};

/// A named set of argument ids of one command, checked once the command line
/// is read: `required`, at least one member must be given; `multiple` false,
/// at most one may be. Defaults and a flag's false do not count as given.
struct ArgGroup {
  /// The group's id.
  std::string_view id;
  /// The ids of its arguments.
  std::span<const std::string_view> members = {};
  /// Whether several members may be given.
  bool multiple = true;
  /// Whether one member must be given.
  bool required = false;

  /// A group `id` of `members`, constraining nothing until told to.
  static constexpr ArgGroup of(std::string_view id, std::span<const std::string_view> members = {}) {
    ArgGroup group;
    group.id = id;
    group.members = members;
    return group;
  }
  /// Sets the ids of its arguments.
  constexpr ArgGroup& with_members(std::span<const std::string_view> ids) {
    members = ids;
    return *this;
  }
  /// With `on` false, at most one member may be given.
  constexpr ArgGroup& with_multiple(bool on) {
    multiple = on;
    return *this;
  }
  /// At least one member must be given, or with `on` false not.
  constexpr ArgGroup& with_required(bool on = true) {
    required = on;
    return *this;
  }
};

}  // namespace cli
