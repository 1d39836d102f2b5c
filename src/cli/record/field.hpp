#pragma once
/// @file
/// A record's member and the argument that fills it: `field<"reply_to">(&Send::reply_to)`.
/// The argument's id is the field's name, so the grammar, the conversion, the
/// JSON record and its schema all read the same name from one declaration.
///
/// What the member's type decides (the kind, a list, whether it may be left
/// out) is the type table's (field_kind.hpp); the builders here declare the
/// rest: names, help, a default, value rules (a range, possible values) and
/// actions (counter, with_negation, with_collect, with_env, with_needs,
/// with_global, ...). Each builder has the name of cli::Arg's builder for the
/// same feature, so a tree declared by hand and one declared by records read
/// alike. A builder that only makes sense for some member types is offered
/// only for them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/declare/value_rules.hpp"
#include "cli/record/sourced.hpp"

/// Records declared once: a tool's structs as its grammar, conversion, JSON record and schema.
namespace cli::record {

/// A name known at compile time, usable as a template argument: a field's id
/// or a record's name as written (`field<"reply_to">`, `subcommand<"PulseWait">`),
/// and the names derived from them (long option name, value name, subcommand
/// name), all computed at compile time into static storage.
template <std::size_t Capacity>
struct StaticName {
  char text[Capacity]{};   ///< the name, then NULs
  std::size_t length = 0;  ///< how many of `text` are the name
  /// Empty, with room for Capacity characters.
  constexpr StaticName() = default;
  /// From a string literal.
  constexpr StaticName(const char (&name)[Capacity]) : length(Capacity - 1) {  // NOLINT(google-explicit-constructor)
    std::copy_n(name, Capacity, text);
  }
  /// The name.
  [[nodiscard]] constexpr std::string_view view() const { return {text, length}; }
  /// Appends `c`.
  constexpr void push_back(char c) { text[length++] = c; }
};

namespace detail {
/// The names derived from a field's id.
template <StaticName Id>
struct IdNames {
  /// "reply_to" gives "reply-to" ...
  static constexpr StaticName<sizeof(Id.text)> long_name = [] {
    StaticName<sizeof(Id.text)> name;
    for (const char c : Id.view()) name.push_back(c == '_' ? '-' : c);
    return name;
  }();
  /// ... and "REPLY_TO" ...
  static constexpr StaticName<sizeof(Id.text)> value_name = [] {
    StaticName<sizeof(Id.text)> name;
    for (const char c : Id.view()) name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return name;
  }();
  /// ... and "no-reply-to", the name that sets a negatable flag false.
  static constexpr StaticName<sizeof(Id.text) + 3> negated_name = [] {
    StaticName<sizeof(Id.text) + 3> name;
    for (const char c : std::string_view("no-")) name.push_back(c);
    for (const char c : long_name.view()) name.push_back(c);
    return name;
  }();
};

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};
/// Whether a member of type T holds several values.
template <class T>
inline constexpr bool is_vector_v = is_vector<unsourced_t<T>>::value;
/// Whether a member of type T holds one value of type V.
template <class T, class V>
inline constexpr bool holds_v = std::is_same_v<unsourced_t<T>, V>;
/// The type of one value of a member of type T: T, or what an optional or a list holds.
template <class T>
struct one_value {
  using type = T;
};
template <class T>
struct one_value<std::optional<T>> {
  using type = T;
};
template <class T>
struct one_value<std::vector<T>> {
  using type = T;
};
/// Whether a member of type T may declare possible values: a text or a
/// number (both compared as typed words: "08" is not the choice "8").
template <class T>
inline constexpr bool has_choices_v = std::is_same_v<typename one_value<unsourced_t<T>>::type, std::string> ||
                                      (std::is_arithmetic_v<typename one_value<unsourced_t<T>>::type> &&
                                       !std::is_same_v<typename one_value<unsourced_t<T>>::type, bool>);
}  // namespace detail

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
  T Record::*member = nullptr;                                            ///< the member the argument fills
  std::string_view id{};                                                  ///< the argument's id: the member's name
  std::string_view long_name{};                                           ///< the id with hyphens: "reply-to"
  std::string_view value_name{};                                          ///< the id in capitals: "REPLY_TO"
  Form form = detail::holds_v<T, bool> ? Form::Named : Form::Positional;  ///< positional or named
  char short_name = '\0';                                                 ///< a short option name; '\0' for none
  std::string_view help{};                                                ///< the argument's help text
  std::optional<std::string_view> default_value{};                        ///< the word used when none is given
  IdList conflicts{};                                                     ///< ids that may not be given with this one
  std::string_view negated_name{};                                        ///< "no-" and the long name: "no-reply-to"
  bool required = false;  ///< required whatever the type says (a positional list of one or more)
  /// Value rules and actions, set by Arg's own builders; to_arg() copies them.
  Arg extra{};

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
  [[nodiscard]] constexpr Field with_conflicts(IdList ids) const {
    auto f = *this;
    f.conflicts = ids;
    return f;
  }
  /// Its value named `name` in help and messages, instead of the id in capitals.
  [[nodiscard]] constexpr Field with_value_name(std::string_view name) const {
    auto f = *this;
    f.value_name = name;
    return f;
  }
  /// Required even though its type would allow none: a list of one or more.
  [[nodiscard]] constexpr Field with_required() const {
    auto f = *this;
    f.required = true;
    return f;
  }

  /// @name Value rules
  /// @{

  /// Numbers from `min` to `max`, both included.
  template <class Min, class Max>
  [[nodiscard]] constexpr Field with_range(Min min, Max max) const {
    auto f = *this;
    f.extra.with_range(min, max);
    return f;
  }
  /// Numbers of at least `min`.
  template <class Min>
  [[nodiscard]] constexpr Field with_min(Min min) const {
    auto f = *this;
    f.extra.with_min(min);
    return f;
  }
  /// Numbers of at most `max`.
  template <class Max>
  [[nodiscard]] constexpr Field with_max(Max max) const {
    auto f = *this;
    f.extra.with_max(max);
    return f;
  }
  /// Only the values `values`, for a text or a number member (the schema
  /// lists them as its `enum`, numbers as JSON numbers).
  [[nodiscard]] constexpr Field with_choices(std::span<const Choice> values) const requires detail::has_choices_v<T> {
    auto f = *this;
    f.extra.with_choices(values);
    return f;
  }
  /// @}

  /// @name Actions
  /// @{

  /// A counted flag, as Arg::counter: its value is how often it is given (`-vvv` is 3), 0 when not.
  [[nodiscard]] constexpr Field counter() const requires detail::holds_v<T, std::uint64_t> {
    auto f = *this;
    f.form = Form::Named;
    f.extra.with_repeat(Repeat::Count);
    f.default_value = "0";
    return f;
  }
  /// A flag that `--no-<name>` sets false; the last of the two given wins.
  [[nodiscard]] constexpr Field with_negation() const requires detail::holds_v<T, bool> {
    return with_negation(negated_name);
  }
  /// A flag that `--name` sets false; the last of the two given wins.
  [[nodiscard]] constexpr Field with_negation(std::string_view name) const requires detail::holds_v<T, bool> {
    auto f = *this;
    f.extra.with_negation(name);
    return f;
  }
  /// What a later occurrence does: refused (the default) or, with
  /// Repeat::LastWins, it replaces the earlier one. A count is counter()'s,
  /// collecting every value a std::vector member's.
  [[nodiscard]] constexpr Field with_repeat(Repeat what) const {
    if (what != Repeat::Refuse && what != Repeat::LastWins) {
      throw "a record field counts with counter() and collects by being a std::vector";
    }
    auto f = *this;
    f.extra.with_repeat(what);
    return f;
  }
  /// A repeated option (a std::vector member) whose every value is also split
  /// at `separator` (`--tag a,b --tag c`); '\0': not split.
  [[nodiscard]] constexpr Field with_collect(char separator = '\0') const requires detail::is_vector_v<T> {
    auto f = *this;
    f.extra.delimiter = separator;
    return f;
  }
  /// A positional list among whose values options may stand, unlike a
  /// trailing list, which takes every later word.
  [[nodiscard]] constexpr Field with_list() const requires detail::is_vector_v<T> {
    auto f = *this;
    f.extra.with_list();
    return f;
  }
  /// Read from the environment variable `name` when the command line gives no value.
  [[nodiscard]] constexpr Field with_env(std::string_view name) const {
    auto f = *this;
    f.extra.with_env(name);
    return f;
  }
  /// When given, the arguments `ids` must be given too.
  [[nodiscard]] constexpr Field with_needs(IdList ids) const {
    auto f = *this;
    f.extra.with_needs(ids);
    return f;
  }
  /// Required unless one of the arguments `ids` is given.
  [[nodiscard]] constexpr Field with_required_unless(IdList ids) const {
    auto f = *this;
    f.extra.with_required_unless(ids);
    return f;
  }
  /// Defaults that depend on other arguments' values, the first that holds before the plain default.
  [[nodiscard]] constexpr Field with_defaults_if(std::span<const ConditionalDefault> rules) const {
    auto f = *this;
    f.extra.with_defaults_if(rules);
    return f;
  }
  /// Accepted after the subcommands of its record's command too (its value stays this record's).
  [[nodiscard]] constexpr Field with_global() const {
    auto f = *this;
    f.extra.with_global();
    return f;
  }
  /// Listed in help under `title` ("Network:"), a section of its own.
  [[nodiscard]] constexpr Field with_heading(std::string_view title) const {
    auto f = *this;
    f.extra.with_heading(title);
    return f;
  }
  /// @}
};

/// `field<"reply_to">(&Send::reply_to)`: the argument with id "reply_to" fills
/// the member; long name and value name follow from the id.
///
/// The fields of a subcommand's record, from `examples/fetch.cpp`:
/// @snippet examples/fetch.cpp fetch-get
template <StaticName Id, class Record, class T>
constexpr Field<Record, T> field(T Record::*member) {
  return Field<Record, T>{
      .member = member,
      .id = Id.view(),
      .long_name = detail::IdNames<Id>::long_name.view(),
      .value_name = detail::IdNames<Id>::value_name.view(),
      .negated_name = detail::IdNames<Id>::negated_name.view(),
  };
}

/// The member type of a Field.
template <class F>
struct field_value;
/// The member type of a Field.
template <class Record, class T>
struct field_value<Field<Record, T>> {
  using type = T;  ///< the member's type
};
/// The member type of a Field (of a possibly const field).
template <class F>
using field_value_t = typename field_value<std::remove_cvref_t<F>>::type;

}  // namespace cli::record
