#pragma once
/// @file
/// From the parser's matches to the records. Each record is filled field by
/// field in declaration order from the argument with the field's id (taken
/// from the declaration, never typed by the tool); the first required field
/// without a value ends the conversion with a missing-argument error naming
/// it. A group field is filled from the subcommand chosen below its command.

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/error/error.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/record.hpp"
#include "cli/util/result.hpp"
#include "cli/values/matches.hpp"

namespace cli::record {

/// The outcome of one conversion step.
using Status = Result<void, Error>;

namespace detail {
// The failures are made out of line: their error values would otherwise take
// room in the frame of every conversion step, which nest one per level.
/// A required field `id` without a value.
[[nodiscard]] Status missing_field(std::string_view id);
/// A group with no subcommand chosen.
[[nodiscard]] Status missing_subcommand();
/// A subcommand chosen that is none of the group's records.
[[nodiscard]] Status unknown_subcommand(std::string_view name);

// The chosen name is the declaration's own view, of the same static storage
// as the record's, so comparing addresses settles most comparisons.
constexpr bool same_name(std::string_view chosen, std::string_view name) {
  return chosen.size() == name.size() && (chosen.data() == name.data() || chosen == name);
}

template <class T>
[[gnu::noinline]] Result<T, Error> failed(Status&& status) {
  return Unexpected(std::move(status).error());
}
}  // namespace detail

template <Group G>
Status fill_group(G& group, Matches& matches);

template <Group G>
Status fill_optional_group(std::optional<G>& group, Matches& matches);

/// Moves one field's value out of the matches into its member.
template <class R, class T>
Status take_field(R& record, const Field<R, T>& field, Matches& matches) {
  if constexpr (Group<T>) {
    return fill_group(record.*field.member, matches);
  } else if constexpr (GroupField<T>) {
    return fill_optional_group(record.*field.member, matches);
  } else {
    if (!FieldKind<T>::fill(record.*field.member, matches, field.id)) return detail::missing_field(field.id);
    return {};
  }
}

/// Fills `record` in place; stops at the first field that fails.
template <class R>
Status fill_record(R& record, Matches& matches) {
  Status status;
  // Keeps the first failure; a success is not copied around.
  auto take = [&](const auto& field) {
    Status taken = take_field(record, field, matches);
    if (taken) return true;
    status = std::move(taken);
    return false;
  };
  std::apply([&](const auto&... field) { static_cast<void>((take(field) && ...)); }, fields_of<R>);
  return status;
}

/// Takes the chosen subcommand, known to bear R's name, and fills an R in
/// place as the group's value.
template <class R, Group G>
Status fill_chosen(G& group, Matches& matches) {
  std::optional<SubcommandMatch> chosen = matches.take_subcommand();
  // An entry under the empty id would be a catch-all's words for an
  // undeclared subcommand; such a match is never one of ours.
  if (chosen->matches.holds("")) return detail::unknown_subcommand(chosen->name);
  return fill_record(variant_of(group).template emplace<R>(), chosen->matches);
}

/// Takes the chosen subcommand and fills, in place, the record whose name it
/// bears, as the group's value.
template <Group G>
Status fill_group(G& group, Matches& matches) {
  const std::optional<std::string_view> name = matches.subcommand_name();
  if (!name) return detail::missing_subcommand();
  Status status;
  const bool known = visit_records<group_variant_t<G>>([&]<class R>(std::type_identity<R>) {
    if (!detail::same_name(*name, R::info.name)) return false;
    status = fill_chosen<R>(group, matches);
    return true;
  });
  if (!known) return detail::unknown_subcommand(*name);
  return status;
}

/// An optional group is left empty unless one of its records was chosen (a
/// built-in entry, or no subcommand at all).
template <Group G>
Status fill_optional_group(std::optional<G>& group, Matches& matches) {
  const std::optional<std::string_view> name = matches.subcommand_name();
  if (!name) return {};
  Status status;
  visit_records<group_variant_t<G>>([&]<class R>(std::type_identity<R>) {
    if (!detail::same_name(*name, R::info.name)) return false;
    status = fill_chosen<R>(group.emplace(), matches);
    return true;
  });
  return status;
}

/// A group's record from the matches of the command that declares the group.
template <Group G>
Result<G, Error> group_from_matches(Matches& matches) {
  G group;
  Status status = fill_group(group, matches);
  if (!status) return detail::failed<G>(std::move(status));
  return group;
}

/// A root record from the root's matches.
template <Root R>
Result<R, Error> from_matches(Matches& matches) {
  R root;
  Status status = fill_record(root, matches);
  if (!status) return detail::failed<R>(std::move(status));
  return root;
}

}  // namespace cli::record
