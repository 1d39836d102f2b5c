#pragma once
/// @file
/// How a record describes itself: which subcommand it is (`info`), and the
/// argument that fills each of its members (`fields()`). A tool's command line
/// is a root record (`tool`, `fields()`) whose last field holds the choice of
/// subcommand: a std::variant of records, or a struct whose `value` is one.
///
///     struct Add {
///       static constexpr cli::record::SubcommandInfo info = cli::record::subcommand<"Add">({.about = "Add"});
///       std::string text;
///       static constexpr auto fields() { return std::tuple{cli::record::field<"text">(&Add::text)}; }
///     };

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/declare/command.hpp"
#include "cli/record/field.hpp"

namespace cli::record {

/// What the grammar declares of a record's subcommand; made by subcommand().
struct SubcommandInfo {
  std::string_view variant;                        ///< the record's name, as the JSON record names it
  std::string_view name;                           ///< the word that selects it, derived from `variant`
  std::string_view about;                          ///< the subcommand's line in help
  bool hidden = false;                             ///< left out of help and completion
  std::span<const std::string_view> aliases = {};  ///< accepted, never shown
  HelpTexts help_texts = {};                       ///< its long about and after-help; empty for none
};

/// What a record says about its subcommand besides its name.
struct SubcommandText {
  std::string_view about;                          ///< the subcommand's line in help
  bool hidden = false;                             ///< left out of help and completion
  std::span<const std::string_view> aliases = {};  ///< accepted, never shown
  std::string_view long_about = {};                ///< shown by --help in place of `about`; empty for none
  std::string_view after_help = {};                ///< shown at the end of its help page; empty for none
  std::span<const Deprecation> deprecations = {};  ///< its arguments, values and aliases on their way out
};

/// What the root record declares of the tool: the root command. The entry
/// reads who the tool is (cli::ToolInfo) from its name, about and version.
struct RootText {
  std::string_view record;                    ///< the root record's name (its argument group's id)
  std::string_view name;                      ///< the program's name
  std::string_view about;                     ///< first on the root's help page
  std::string_view version;                   ///< the version line's; empty for no `--version`
  std::string_view long_about = {};           ///< shown by --help in place of `about`; empty for none
  std::string_view after_help = {};           ///< shown at the end of the root's help page; empty for none
  const ConfigFiles* config_files = nullptr;  ///< the config files it reads (borrowed); null: none
};

namespace detail {
/// "PulseWait" gives "pulse-wait": lower case, a hyphen before every word but
/// the first; `prefix`, unless NUL, comes first.
template <StaticName Variant, char prefix>
inline constexpr auto subcommand_name = [] {
  constexpr std::string_view variant = Variant.view();
  StaticName<2 * sizeof(Variant.text) + 1> name;
  if (prefix != '\0') name.push_back(prefix);
  for (std::size_t i = 0; i < variant.size(); ++i) {
    const char c = variant[i];
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper && i > 0) name.push_back('-');
    name.push_back(upper ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return name;
}();
}  // namespace detail

/// `subcommand<"PulseWait">({.about = ...})`: the record named PulseWait is
/// the subcommand `pulse-wait` (with `prefix` before it unless NUL).
template <StaticName Variant, char prefix = '\0'>
constexpr SubcommandInfo subcommand(SubcommandText text) {
  return SubcommandInfo{
      .variant = Variant.view(),
      .name = detail::subcommand_name<Variant, prefix>.view(),
      .about = text.about,
      .hidden = text.hidden,
      .aliases = text.aliases,
      .help_texts = {.long_about = text.long_about, .after_help = text.after_help, .deprecations = text.deprecations},
  };
}

/// A record describes itself with `info` and `fields()`.
template <class R>
concept Described = requires {
  { R::info } -> std::convertible_to<SubcommandInfo>;
  R::fields();
};

/// The root record of a tool: `tool` and `fields()`.
template <class R>
concept Root = requires {
  { R::tool } -> std::convertible_to<RootText>;
  R::fields();
};

namespace detail {
template <class V>
struct is_record_variant : std::false_type {};
template <class... Records>
struct is_record_variant<std::variant<Records...>> : std::bool_constant<(Described<Records> && ...)> {};
}  // namespace detail

/// A subcommand group: the choice of one of several records, each a
/// subcommand. Either a std::variant of records, or a struct that holds one
/// as `value` (and names its type `Variant`), for a tool that adds members.
template <class G>
concept Group = detail::is_record_variant<G>::value || requires(G group) {
  typename G::Variant;
  { group.value } -> std::same_as<typename G::Variant&>;
};

/// The std::variant of a group.
template <Group G>
struct group_variant {
  using type = G;  ///< the group is its variant
};
/// The std::variant of a group that holds one as `value`.
template <Group G>
requires requires { typename G::Variant; }
struct group_variant<G> {
  using type = typename G::Variant;  ///< the type of `value`
};
/// The std::variant of a group.
template <Group G>
using group_variant_t = typename group_variant<G>::type;

/// The variant a group holds.
template <Group G>
constexpr group_variant_t<G>& variant_of(G& group) {
  if constexpr (requires { typename G::Variant; }) {
    return group.value;
  } else {
    return group;
  }
}
/// The variant a group holds.
template <Group G>
constexpr const group_variant_t<G>& variant_of(const G& group) {
  if constexpr (requires { typename G::Variant; }) {
    return group.value;
  } else {
    return group;
  }
}

/// A field that holds the choice of subcommand: a group or, at the root only,
/// an optional group (left empty by the conversion when no subcommand of the
/// group was chosen, as for a built-in entry or an empty command line).
template <class T>
concept GroupField = Group<T> || requires {
  typename T::value_type;
  requires std::same_as<T, std::optional<typename T::value_type>>;
  requires Group<typename T::value_type>;
};

/// The group a group field holds.
template <GroupField T>
struct group_type {
  using type = T;  ///< the field is the group
};
/// The group an optional group field holds.
template <GroupField T>
requires(!Group<T>) struct group_type<T> {
  using type = typename T::value_type;  ///< the optional's value
};
/// The group a group field holds.
template <GroupField T>
using group_type_t = typename group_type<T>::type;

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
template <class R>
inline constexpr auto fields_of = R::fields();

/// How many fields a record has.
template <class R>
inline constexpr std::size_t field_count = std::tuple_size_v<std::remove_cvref_t<decltype(fields_of<R>)>>;

/// The member type of a record's field i.
template <class R, std::size_t I>
using field_type_t = field_value_t<std::tuple_element_t<I, std::remove_cvref_t<decltype(fields_of<R>)>>>;

namespace detail {
template <class R, std::size_t... I>
constexpr std::size_t group_fields(std::index_sequence<I...> /*indices*/) {
  return (std::size_t{GroupField<field_type_t<R, I>>} + ... + 0);
}
template <class R>
constexpr bool last_is_group() {
  if constexpr (field_count<R> == 0) {
    return false;
  } else {
    return GroupField<field_type_t<R, field_count<R> - 1>>;
  }
}
}  // namespace detail

/// Whether a record's last field holds the choice of its subcommands (a
/// record has at most one such field, and it comes last).
template <class R>
inline constexpr bool has_group_v = [] {
  constexpr std::size_t groups = detail::group_fields<R>(std::make_index_sequence<field_count<R>>{});
  static_assert(groups == 0 || (groups == 1 && detail::last_is_group<R>()),
                "a record's subcommand field is its only one and comes last");
  return groups == 1;
}();

/// How many of a record's fields are arguments: all but its group field.
template <class R>
inline constexpr std::size_t arg_count = field_count<R> - (has_group_v<R> ? 1 : 0);

/// A group entry is a record whose one field is a group: a command that only
/// leads to the group's subcommands.
template <class R>
concept GroupEntry = field_count<R>
== 1 && has_group_v<R>;

/// The group of a record with a group field.
template <class R>
requires has_group_v<R>
using group_of_t = group_type_t<field_type_t<R, field_count<R> - 1>>;

/// The ids of a record's argument fields, in order, in static storage (for its argument group).
template <class R>
inline constexpr auto field_ids = []<std::size_t... I>(std::index_sequence<I...> /*indices*/) {
  return std::array<std::string_view, sizeof...(I)>{std::get<I>(fields_of<R>).id...};
}
(std::make_index_sequence<arg_count<R>>{});

}  // namespace cli::record
