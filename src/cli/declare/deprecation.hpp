#pragma once
/// @file
/// What a command marks as deprecated: still accepted, with a warning.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cli {

struct Arg;
class Command;
struct Deprecation;

namespace detail {
struct Level;
/// What a parse and help do for a command that declares deprecations, reached
/// through Deprecation::checks, so that a tool that declares none links none
/// of it; defined by the reader (read/deprecation_check.cpp).
struct DeprecationChecks {
  void (*alias)(const Command& sub, std::string_view word);                            // the word that chose `sub`
  void (*level)(Level& level);                                                         // what a level was given
  void (*help)(std::string& help, const Arg& arg, std::span<const Deprecation> list);  // help's notes
};
/// The one set of those checks.
extern const DeprecationChecks deprecation_checks;
}  // namespace detail

/// What a Deprecation marks.
enum class DeprecatedKind : std::uint8_t {
  Argument,       ///< an argument of the command, by id
  Alias,          ///< one of the command's own aliases: choosing the command by it
  PossibleValue,  ///< one possible value of an argument of the command
};

/// One thing a command still accepts but means to drop. A parse that meets it
/// reads it as before and leaves one warning per run (cli::take_warnings);
/// help marks it, and the grammar JSON and the tool schema say
/// `"deprecated": true`.
struct Deprecation {
  /// What is on its way out: an argument, one of its possible values or an alias.
  DeprecatedKind kind = DeprecatedKind::Argument;
  /// The argument's id (Argument, PossibleValue) or the alias (Alias).
  std::string_view name;
  /// PossibleValue: the value, as the command line spells it.
  std::string_view value;
  /// What to do instead ("use --retries"); shown after the warning and in help.
  std::string_view note;
  /// The checks; left as they are.
  const detail::DeprecationChecks* checks = &detail::deprecation_checks;

  /// The argument `id` is deprecated.
  static constexpr Deprecation argument(std::string_view id, std::string_view note) {
    return {DeprecatedKind::Argument, id, {}, note, &detail::deprecation_checks};
  }
  /// Choosing this command by its alias `alias` is deprecated.
  static constexpr Deprecation alias(std::string_view alias, std::string_view note) {
    return {DeprecatedKind::Alias, alias, {}, note, &detail::deprecation_checks};
  }
  /// The value `value` of the argument `id` is deprecated.
  static constexpr Deprecation value_of(std::string_view id, std::string_view value, std::string_view note) {
    return {DeprecatedKind::PossibleValue, id, value, note, &detail::deprecation_checks};
  }
};

/// The deprecation of `kind` for `name` (and `value`) in `list`; null for none.
[[nodiscard]] constexpr const Deprecation* find_deprecation(std::span<const Deprecation> list, DeprecatedKind kind,
                                                            std::string_view name, std::string_view value = {}) {
  for (const Deprecation& entry : list) {
    if (entry.kind == kind && entry.name == name && entry.value == value) return &entry;
  }
  return nullptr;
}

}  // namespace cli
