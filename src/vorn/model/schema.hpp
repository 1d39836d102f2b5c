#pragma once
/// @file
/// The vocabulary in which each command record describes itself: which
/// subcommand it is, and for every field the argument that fills it. The
/// grammar, the conversion and the text form all walk these descriptions, so
/// the three cannot disagree about a name, an order or a kind.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/declare/value_kind.hpp"

namespace vorn {

// A field name usable as a template argument, so that the names derived from
// it (long option name, value name) are computed once, at compile time.
template <std::size_t N>
struct FieldName {
  char text[N]{};
  constexpr FieldName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace detail {
template <FieldName Id>
struct DerivedNames {
  // "reply_to" gives "reply-to" ...
  static constexpr FieldName<sizeof(Id.text)> long_name = [] {
    auto name = Id;
    std::replace(std::begin(name.text), std::end(name.text), '_', '-');
    return name;
  }();
  // ... and "REPLY_TO".
  static constexpr FieldName<sizeof(Id.text)> value_name = [] {
    auto name = Id;
    for (char& c : name.text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
  }();
};
}  // namespace detail

struct SubcommandInfo {
  std::string_view variant;  // the record's name, as the text form prints it
  std::string_view name;     // the word that selects it, derived from `variant`
  std::string_view about;
  bool hidden = false;
  std::span<const std::string_view> aliases = {};  // accepted, never shown
};

// What a record says about its subcommand besides its name.
struct SubcommandText {
  std::string_view about;
  bool hidden = false;
  std::span<const std::string_view> aliases = {};
};

// Internal entries are the loops and handlers that only the tool itself
// starts: hidden, and named with this prefix so no one types them by chance.
enum class Naming : std::uint8_t { Public, Internal };
inline constexpr char internal_prefix = '_';

namespace detail {
// A name computed at compile time, in static storage.
template <std::size_t Capacity>
struct DerivedName {
  char text[Capacity]{};
  std::size_t length = 0;
  [[nodiscard]] constexpr std::string_view view() const { return {text, length}; }
};

// "PulseWait" gives "pulse-wait": lower case, a hyphen before every word but the first.
template <FieldName Variant, Naming naming>
inline constexpr auto subcommand_name = [] {
  constexpr std::string_view variant = Variant.view();
  DerivedName<2 * sizeof(Variant.text) + 1> name;
  if (naming == Naming::Internal) name.text[name.length++] = internal_prefix;
  for (std::size_t i = 0; i < variant.size(); ++i) {
    const char c = variant[i];
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper && i > 0) name.text[name.length++] = '-';
    name.text[name.length++] = upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}();
}  // namespace detail

// `subcommand<"PulseWait">({.about = ...})`: the record named PulseWait is
// the subcommand `pulse-wait`.
template <FieldName Variant, Naming naming = Naming::Public>
constexpr SubcommandInfo subcommand(SubcommandText text) {
  return SubcommandInfo{
      .variant = Variant.view(),
      .name = detail::subcommand_name<Variant, naming>.view(),
      .about = text.about,
      .hidden = text.hidden || naming == Naming::Internal,
      .aliases = text.aliases,
  };
}

// A field is filled from a positional unless it is a boolean (always a flag)
// or declared `named()` (an option).
enum class Form : std::uint8_t { Positional, Named };

template <class Record, class T>
struct Field {
  T Record::*member = nullptr;
  std::string_view id{};
  std::string_view long_name{};
  std::string_view value_name{};
  Form form = std::is_same_v<T, bool> ? Form::Named : Form::Positional;
  char short_name = '\0';
  std::string_view help{};
  std::optional<std::string_view> default_value{};
  std::span<const std::string_view> conflicts{};

  [[nodiscard]] constexpr Field named() const {
    auto f = *this;
    f.form = Form::Named;
    return f;
  }
  [[nodiscard]] constexpr Field with_short(char c) const {
    auto f = *this;
    f.short_name = c;
    return f;
  }
  [[nodiscard]] constexpr Field with_help(std::string_view text) const {
    auto f = *this;
    f.help = text;
    return f;
  }
  [[nodiscard]] constexpr Field with_default(std::string_view text) const {
    auto f = *this;
    f.default_value = text;
    return f;
  }
  [[nodiscard]] constexpr Field with_conflicts(std::span<const std::string_view> ids) const {
    auto f = *this;
    f.conflicts = ids;
    return f;
  }
};

// `field<"reply_to">(&Send::reply_to)`: the argument with id "reply_to" fills
// the member; long name and value name follow from the id.
template <FieldName Id, class Record, class T>
constexpr Field<Record, T> field(T Record::*member) {
  return Field<Record, T>{
      .member = member,
      .id = Id.view(),
      .long_name = detail::DerivedNames<Id>::long_name.view(),
      .value_name = detail::DerivedNames<Id>::value_name.view(),
  };
}

// What a field's C++ type says about its argument: one value of an engine
// kind, an optional one, or a list that collects every later word (a
// trailing positional).
template <class T>
struct FieldKind;
template <class T>
requires cli::is_value_type_v<T>
struct FieldKind<T> {
  using Value = T;
  static constexpr bool optional = false;
};
template <class T>
requires cli::is_value_type_v<T>
struct FieldKind<std::optional<T>> {
  using Value = T;
  static constexpr bool optional = true;
};
template <>
struct FieldKind<std::vector<std::string>> {
  using Value = std::string;
  static constexpr bool optional = true;
};

template <class T>
inline constexpr bool is_list_v = std::is_same_v<T, std::vector<std::string>>;

// Records describe themselves with `info` and `fields()`.
template <class R>
concept Described = requires {
  { R::info } -> std::convertible_to<SubcommandInfo>;
  R::fields();
};

// A subcommand group: a record that holds one of several records, each of
// them a subcommand (`Commands`, `LiveCommands`). A record with a group field
// is a command whose subcommands are that group's.
template <class G>
concept Group = requires(G group) {
  typename G::Variant;
  { group.value } -> std::same_as<typename G::Variant&>;
};

template <class F>
struct field_value;
template <class Record, class T>
struct field_value<Field<Record, T>> {
  using type = T;
};

// A group entry is a record whose one field is a group: a command that only
// leads to the group's subcommands (`vorn live`).
template <class R>
concept GroupEntry = std::tuple_size_v<decltype(R::fields())>
== 1 && Group<typename field_value<std::tuple_element_t<0, decltype(R::fields())>>::type>;

// The group that a group entry leads to.
template <GroupEntry R>
using group_of_t = typename field_value<std::tuple_element_t<0, decltype(R::fields())>>::type;

// Calls `visit(std::type_identity<R>{})` for each record R of the variant,
// in order. When `visit` returns bool, the walk stops at the first true, and
// the result says whether there was one.
template <class Variant, class Visit>
constexpr bool visit_records(Visit&& visit) {
  return [&]<class... Records>(std::type_identity<std::variant<Records...>>) {
    if constexpr ((std::is_void_v<decltype(visit(std::type_identity<Records>{}))> && ...)) {
      (visit(std::type_identity<Records>{}), ...);
      return false;
    } else {
      return (static_cast<bool>(visit(std::type_identity<Records>{})) || ...);
    }
  }(std::type_identity<Variant>{});
}

// A record's field descriptions, evaluated once at compile time; walk these
// rather than calling fields(), which would build the tuple at run time.
template <Described R>
inline constexpr auto fields_of = R::fields();

// The ids of a record's fields, in order, in static storage (for its group).
template <Described R>
inline constexpr auto field_ids =
    std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.id...}; }, fields_of<R>);

}  // namespace vorn
