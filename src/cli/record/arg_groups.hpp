#pragma once
/// @file
/// Argument groups of a record, named by its members:
///
///     static constexpr auto groups() {
///       return std::tuple{cli::record::group<"source">(&Get::url, &Get::file).with_required().with_multiple(false)};
///     }
///
/// makes one of `--url`/`--file` required and the two exclusive. The ids are
/// the fields' own, found by member, so a group cannot name a field that is
/// not there. The record's own group (its name, all its fields) comes first.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "cli/record/field.hpp"

namespace cli::record {

/// A group of some of record R's fields, as ArgGroup says of its members.
template <class R, std::size_t N>
struct RecordGroup {
  std::string_view id;                  ///< the group's id
  std::array<std::string_view, N> ids;  ///< its fields' ids, in the order given
  bool multiple = true;                 ///< whether several members may be given
  bool required = false;                ///< whether one member must be given

  /// With `on` false, at most one member may be given.
  [[nodiscard]] constexpr RecordGroup with_multiple(bool on) const {
    auto group = *this;
    group.multiple = on;
    return group;
  }
  /// At least one member must be given, or with `on` false not.
  [[nodiscard]] constexpr RecordGroup with_required(bool on = true) const {
    auto group = *this;
    group.required = on;
    return group;
  }
};

namespace detail {
/// The id of the field of R whose member is `member`.
template <class R, class T>
constexpr std::string_view id_of_member(T R::*member) {
  std::string_view id;
  std::apply(
      [&](const auto&... fields) {
        (
            [&](const auto& field) {
              if constexpr (std::is_same_v<decltype(field.member), T R::*>) {
                if (field.member == member) id = field.id;
              }
            }(fields),
            ...);
      },
      R::fields());
  if (id.empty()) throw "a group names a member that is none of the record's fields";
  return id;
}
}  // namespace detail

/// `group<"source">(&Get::url, &Get::file)`: a group `source` of the fields
/// that fill those members, constraining nothing until told to.
template <StaticName Id, class R, class... T>
constexpr RecordGroup<R, sizeof...(T)> group(T R::*... members) {
  return {.id = Id.view(), .ids = {detail::id_of_member<R>(members)...}};
}

/// A record's own groups, evaluated once at compile time; none unless it declares groups().
template <class R>
inline constexpr auto groups_of = [] {
  if constexpr (requires { R::groups(); }) {
    return R::groups();
  } else {
    return std::tuple<>{};
  }
}();

}  // namespace cli::record
