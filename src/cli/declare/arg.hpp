#pragma once
/// @file
/// Declaration of one argument of a command.

#include <optional>
#include <span>
#include <string_view>

#include "cli/declare/value_kind.hpp"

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
