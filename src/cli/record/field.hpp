#pragma once
/// @file
/// A record's member and the argument that fills it: `field<"reply_to">(&Send::reply_to)`.
/// The argument's id is the field's name, so the grammar, the conversion, the
/// JSON record and its schema all read the same name from one declaration.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

/// Records declared once: a tool's structs as its grammar, conversion, JSON record and schema.
namespace cli::record {

/// A name usable as a template argument, so that the names derived from it
/// (long option name, value name, subcommand name) are computed at compile time.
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
