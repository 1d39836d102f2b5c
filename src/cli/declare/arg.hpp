#pragma once
/// @file
/// Declaration of one argument of a command.

#include <optional>
#include <span>
#include <string_view>

#include "cli/declare/custom_value.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/declare/value_rules.hpp"

namespace cli {

/// One argument of a command: a positional, an option that takes a value, or
/// a flag.
///
/// Every text is a view: declarations are meant to be built from string
/// literals (or other storage that outlives the command), so building a large
/// grammar copies no text.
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
  /// A parse without it fails.
  bool required = false;
  bool trailing = false;  ///< last positional: one or more values, takes every later word
  /// The word parsed when it is not given.
  std::optional<std::string_view> default_value;
  /// Its line in help.
  std::string_view help;
  std::span<const std::string_view> conflicts;  ///< ids that may not be given with this one

  /// Neither a long nor a short name: filled by position.
  [[nodiscard]] constexpr bool is_positional() const { return long_name.empty() && short_name == '\0'; }
  /// Takes no value: true when given, false when not.
  [[nodiscard]] constexpr bool is_flag() const { return kind == ValueKind::Flag; }

  /// @name Builders
  /// So a declaration reads as one expression.
  /// @{

  /// A positional of kind Text, filled by position.
  static constexpr Arg positional(std::string_view id, std::string_view value_name) {
    Arg arg;
    arg.id = id;
    arg.value_name = value_name;
    return arg;
  }
  /// An option `--long_name <value_name>` of kind Text.
  static constexpr Arg option(std::string_view id, std::string_view long_name, std::string_view value_name) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    return arg;
  }
  /// A flag `--long_name`.
  static constexpr Arg flag(std::string_view id, std::string_view long_name) {
    Arg arg = option(id, long_name, {});
    arg.kind = ValueKind::Flag;
    return arg;
  }
  /// Values of kind `k`.
  constexpr Arg& with_kind(ValueKind k) {
    kind = k;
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
    return *this;
  }
  /// Numbers of at least `min`.
  template <class Min>
  constexpr Arg& with_min(Min min) {
    range.min = Bound::of(min);
    return *this;
  }
  /// Numbers of at most `max`.
  template <class Max>
  constexpr Arg& with_max(Max max) {
    range.max = Bound::of(max);
    return *this;
  }
  /// Takes only the values `values`, compared as typed (their kind checks them too).
  constexpr Arg& with_choices(std::span<const Choice> values) {
    choices = values;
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
  constexpr Arg& with_conflicts(std::span<const std::string_view> ids) {
    conflicts = ids;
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
