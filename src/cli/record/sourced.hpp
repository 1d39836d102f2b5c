#pragma once
/// @file
/// A record member that also says where its value came from:
/// `cli::record::Sourced<std::uint32_t> retries;` is filled like a
/// `std::uint32_t` member, and `retries.source` tells a value typed on the
/// command line from one read from the environment or the default. The JSON
/// record carries it as `"retries_source"`.

#include <type_traits>

#include "cli/parse/values/matches.hpp"

namespace cli::record {

/// A member's value and where the parse took it from.
template <class T>
struct Sourced {
  T value{};                               ///< what a member of type T would hold
  ValueSource source = ValueSource::None;  ///< where it came from; None before a parse, or when no value was given
  bool operator==(const Sourced&) const = default;  ///< value and source alike
};

namespace detail {
/// The type a member of type T holds its value as: T, or what a Sourced holds.
template <class T>
struct unsourced {
  using type = T;
};
template <class T>
struct unsourced<Sourced<T>> {
  using type = T;
};
template <class T>
using unsourced_t = typename unsourced<T>::type;
/// Whether a member of type T is a Sourced.
template <class T>
inline constexpr bool is_sourced_v = !std::is_same_v<unsourced_t<T>, T>;
/// The value of a member, without its source.
template <class T>
constexpr const unsourced_t<T>& value_of(const T& member) {
  if constexpr (is_sourced_v<T>) {
    return member.value;
  } else {
    return member;
  }
}
}  // namespace detail

}  // namespace cli::record
