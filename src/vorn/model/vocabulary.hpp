#pragma once
/// @file
/// The vocabulary in which each vorn command record describes itself: the
/// engine's records layer (cli/record/), named in vorn's scope, and vorn's own
/// naming convention for the entries only the tool itself starts.

#include <cstdint>
#include <string_view>

#include "cli/record/field.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

/// The vorn command line: its records, grammar, conversion and parse entry.
namespace vorn {

using cli::record::Field;
using cli::record::field;
using cli::record::field_value;
using cli::record::Form;
using cli::record::RootText;
using cli::record::StaticName;
using cli::record::SubcommandInfo;
using cli::record::SubcommandText;
using cli::record::visit_records;

/// The row of a field type in the engine's table (cli/record/field_kind.hpp).
template <class T>
using FieldKind = cli::record::FieldKind<T>;
/// Whether a field of type T is a list (a trailing positional).
template <class T>
inline constexpr bool is_list_v = cli::record::is_list_v<T>;
/// A record's field descriptions, evaluated at compile time.
template <class R>
inline constexpr const auto& fields_of = cli::record::fields_of<R>;
/// Records describe themselves with `info` and `fields()`.
template <class R>
concept Described = cli::record::Described<R>;
/// A subcommand group (`Commands`, `LiveCommands`).
template <class G>
concept Group = cli::record::Group<G>;
/// A record whose one field is a group: a command that only leads to the group's subcommands (`vorn live`).
template <class R>
concept GroupEntry = cli::record::GroupEntry<R>;
/// The group that a group entry leads to.
template <GroupEntry R>
using group_of_t = cli::record::group_of_t<R>;

/// Internal entries are the loops and handlers that only the tool itself
/// starts: hidden, and named with this prefix so no one types them by chance.
enum class Naming : std::uint8_t {
  Public,   ///< typed by users, named from the record
  Internal  ///< started by the tool itself: hidden, named with internal_prefix
};
/// The first character of an internal entry's name.
inline constexpr char internal_prefix = '_';

/// `subcommand<"PulseWait">({.about = ...})`: the record named PulseWait is
/// the subcommand `pulse-wait`; an internal one is `_pulse-wait`, hidden.
template <StaticName Variant, Naming naming = Naming::Public>
constexpr SubcommandInfo subcommand(SubcommandText text) {
  if constexpr (naming == Naming::Internal) {
    text.hidden = true;
    return cli::record::subcommand<Variant, internal_prefix>(text);
  } else {
    return cli::record::subcommand<Variant>(text);
  }
}

}  // namespace vorn
