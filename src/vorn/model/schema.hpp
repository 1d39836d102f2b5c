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

/// The vorn command line: its records, grammar, conversion and parse entry.
namespace vorn {

/// A field name usable as a template argument, so that the names derived from
/// it (long option name, value name) are computed once, at compile time.
template <std::size_t N>
struct FieldName {
  char text[N]{};  ///< the name and its terminating NUL
  /// From a string literal.
  constexpr FieldName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT(google-explicit-constructor)
  /// The name without its NUL.
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace detail {
template <FieldName Id>
struct DerivedNames {
  /// "reply_to" gives "reply-to" ...
  static constexpr FieldName<sizeof(Id.text)> long_name = [] {
    auto name = Id;
    std::replace(std::begin(name.text), std::end(name.text), '_', '-');
    return name;
  }();
  /// ... and "REPLY_TO".
  static constexpr FieldName<sizeof(Id.text)> value_name = [] {
    auto name = Id;
    for (char& c : name.text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
  }();
};
}  // namespace detail

/// What the grammar declares of a record's subcommand; made by subcommand().
struct SubcommandInfo {
  std::string_view variant;                        ///< the record's name, as the text form prints it
  std::string_view name;                           ///< the word that selects it, derived from `variant`
  std::string_view about;                          ///< the subcommand's line in help
  bool hidden = false;                             ///< left out of help and completion
  std::span<const std::string_view> aliases = {};  ///< accepted, never shown
};

/// What a record says about its subcommand besides its name.
struct SubcommandText {
  std::string_view about;                          ///< the subcommand's line in help
  bool hidden = false;                             ///< left out of help and completion
  std::span<const std::string_view> aliases = {};  ///< accepted, never shown
};

/// Internal entries are the loops and handlers that only the tool itself
/// starts: hidden, and named with this prefix so no one types them by chance.
enum class Naming : std::uint8_t {
  Public,   ///< typed by users, named from the record
  Internal  ///< started by the tool itself: hidden, named with internal_prefix
};
/// The first character of an internal entry's name.
inline constexpr char internal_prefix = '_';

namespace detail {
/// A name computed at compile time, in static storage.
template <std::size_t Capacity>
struct DerivedName {
  char text[Capacity]{};
  std::size_t length = 0;
  [[nodiscard]] constexpr std::string_view view() const { return {text, length}; }
};

/// "PulseWait" gives "pulse-wait": lower case, a hyphen before every word but the first.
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

/// `subcommand<"PulseWait">({.about = ...})`: the record named PulseWait is
/// the subcommand `pulse-wait`.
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

/// A field is filled from a positional unless it is a boolean (always a flag)
/// or declared `named()` (an option).
enum class Form : std::uint8_t {
  Positional,  ///< filled from a positional word
  Named        ///< filled from an option or, for a boolean, a flag
};

/// A record's member and the argument that fills it; made by field(), refined
/// by the builders below, each of which returns a changed copy.
template <class Record, class T>
struct Field {
  T Record::*member = nullptr;                                           ///< the member the argument fills
  std::string_view id{};                                                 ///< the argument's id: the member's name
  std::string_view long_name{};                                          ///< the id with hyphens: "reply-to"
  std::string_view value_name{};                                         ///< the id in capitals: "REPLY_TO"
  Form form = std::is_same_v<T, bool> ? Form::Named : Form::Positional;  ///< positional or named
  char short_name = '\0';                                                ///< a short option name; '\0' for none
  std::string_view help{};                                               ///< the argument's help text
  std::optional<std::string_view> default_value{};                       ///< the word used when none is given
  std::span<const std::string_view> conflicts{};                         ///< ids that may not be given with this one

  /// Filled from an option rather than a positional.
  [[nodiscard]] constexpr Field named() const {
    auto f = *this;
    f.form = Form::Named;
    return f;
  }
  /// With the short option name `c`.
  [[nodiscard]] constexpr Field with_short(char c) const {
    auto f = *this;
    f.short_name = c;
    return f;
  }
  /// With the help text `text`.
  [[nodiscard]] constexpr Field with_help(std::string_view text) const {
    auto f = *this;
    f.help = text;
    return f;
  }
  /// With `text` as the word used when none is given.
  [[nodiscard]] constexpr Field with_default(std::string_view text) const {
    auto f = *this;
    f.default_value = text;
    return f;
  }
  /// In conflict with the arguments `ids`.
  [[nodiscard]] constexpr Field with_conflicts(std::span<const std::string_view> ids) const {
    auto f = *this;
    f.conflicts = ids;
    return f;
  }
};

/// `field<"reply_to">(&Send::reply_to)`: the argument with id "reply_to" fills
/// the member; long name and value name follow from the id.
template <FieldName Id, class Record, class T>
constexpr Field<Record, T> field(T Record::*member) {
  return Field<Record, T>{
      .member = member,
      .id = Id.view(),
      .long_name = detail::DerivedNames<Id>::long_name.view(),
      .value_name = detail::DerivedNames<Id>::value_name.view(),
  };
}

/// What a field's C++ type says about its argument: one value of an engine
/// kind, an optional one, or a list that collects every later word (a
/// trailing positional).
template <class T>
struct FieldKind;
/// One value of an engine kind.
template <class T>
requires cli::is_value_type_v<T>
struct FieldKind<T> {
  using Value = T;                         ///< the engine's value type
  static constexpr bool optional = false;  ///< required unless it is a flag or has a default
};
/// An optional value: the argument may be left out.
template <class T>
requires cli::is_value_type_v<T>
struct FieldKind<std::optional<T>> {
  using Value = T;                        ///< the engine's value type
  static constexpr bool optional = true;  ///< empty when not given
};
/// A list: a trailing positional that collects every later word.
template <>
struct FieldKind<std::vector<std::string>> {
  using Value = std::string;              ///< each word is a text
  static constexpr bool optional = true;  ///< empty when no word is given
};

/// Whether a field of type T is a list (a trailing positional).
template <class T>
inline constexpr bool is_list_v = std::is_same_v<T, std::vector<std::string>>;

/// Records describe themselves with `info` and `fields()`.
template <class R>
concept Described = requires {
  { R::info } -> std::convertible_to<SubcommandInfo>;
  R::fields();
};

/// A subcommand group: a record that holds one of several records, each of
/// them a subcommand (`Commands`, `LiveCommands`). A record with a group field
/// is a command whose subcommands are that group's.
template <class G>
concept Group = requires(G group) {
  typename G::Variant;
  { group.value } -> std::same_as<typename G::Variant&>;
};

/// The member type of a Field.
template <class F>
struct field_value;
/// The member type of a Field.
template <class Record, class T>
struct field_value<Field<Record, T>> {
  using type = T;  ///< the member's type
};

/// A group entry is a record whose one field is a group: a command that only
/// leads to the group's subcommands (`vorn live`).
template <class R>
concept GroupEntry = std::tuple_size_v<decltype(R::fields())>
== 1 && Group<typename field_value<std::tuple_element_t<0, decltype(R::fields())>>::type>;

/// The group that a group entry leads to.
template <GroupEntry R>
using group_of_t = typename field_value<std::tuple_element_t<0, decltype(R::fields())>>::type;

/// Calls `visit(std::type_identity<R>{})` for each record R of the variant,
/// in order. When `visit` returns bool, the walk stops at the first true, and
/// the result says whether there was one.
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

/// A record's field descriptions, evaluated once at compile time; walk these
/// rather than calling fields(), which would build the tuple at run time.
template <Described R>
inline constexpr auto fields_of = R::fields();

/// The ids of a record's fields, in order, in static storage (for its group).
template <Described R>
inline constexpr auto field_ids =
    std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.id...}; }, fields_of<R>);

}  // namespace vorn
