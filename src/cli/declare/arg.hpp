#pragma once
// Declaration of one argument of a command.

#include <optional>
#include <span>
#include <string_view>

#include "cli/declare/value_kind.hpp"

namespace cli {

// Every text is a view: declarations are meant to be built from string
// literals (or other storage that outlives the command), so building a large
// grammar copies no text.
struct Arg {
  std::string_view id;
  std::string_view long_name;  // without "--"; empty for a positional
  char short_name = '\0';      // without "-"; '\0' for none
  std::string_view value_name;
  ValueKind kind = ValueKind::Text;
  bool required = false;
  bool trailing = false;  // last positional: one or more values, takes every later word
  std::optional<std::string_view> default_value;
  std::string_view help;
  std::span<const std::string_view> conflicts;  // ids that may not be given with this one

  [[nodiscard]] constexpr bool is_positional() const { return long_name.empty() && short_name == '\0'; }
  [[nodiscard]] constexpr bool is_flag() const { return kind == ValueKind::Flag; }

  // Builders, so a declaration reads as one expression.
  static constexpr Arg positional(std::string_view id, std::string_view value_name) {
    Arg arg;
    arg.id = id;
    arg.value_name = value_name;
    return arg;
  }
  static constexpr Arg option(std::string_view id, std::string_view long_name, std::string_view value_name) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    return arg;
  }
  static constexpr Arg flag(std::string_view id, std::string_view long_name) {
    Arg arg = option(id, long_name, {});
    arg.kind = ValueKind::Flag;
    return arg;
  }
  constexpr Arg& with_kind(ValueKind k) {
    kind = k;
    return *this;
  }
  constexpr Arg& with_short(char name) {
    short_name = name;
    return *this;
  }
  constexpr Arg& with_value_name(std::string_view name) {
    value_name = name;
    return *this;
  }
  constexpr Arg& with_required(bool on = true) {
    required = on;
    return *this;
  }
  constexpr Arg& with_trailing(bool on = true) {
    trailing = on;
    return *this;
  }
  constexpr Arg& with_default(std::string_view text) {
    default_value = text;
    return *this;
  }
  constexpr Arg& with_help(std::string_view text) {
    help = text;
    return *this;
  }
  constexpr Arg& with_conflicts(std::span<const std::string_view> ids) {
    conflicts = ids;
    return *this;
  }
};

// A named set of argument ids of one command, checked once the command line
// is read: `required`, at least one member must be given; `multiple` false,
// at most one may be. Defaults and a flag's false do not count as given.
struct ArgGroup {
  std::string_view id;
  std::span<const std::string_view> members = {};
  bool multiple = true;
  bool required = false;

  static constexpr ArgGroup of(std::string_view id, std::span<const std::string_view> members = {}) {
    ArgGroup group;
    group.id = id;
    group.members = members;
    return group;
  }
  constexpr ArgGroup& with_members(std::span<const std::string_view> ids) {
    members = ids;
    return *this;
  }
  constexpr ArgGroup& with_multiple(bool on) {
    multiple = on;
    return *this;
  }
  constexpr ArgGroup& with_required(bool on = true) {
    required = on;
    return *this;
  }
};

}  // namespace cli
