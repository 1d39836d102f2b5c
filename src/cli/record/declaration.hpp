#pragma once
/// @file
/// The declarations of records: one argument per field (its id the field's
/// name), one argument group and one subcommand declaration per record, all
/// worked out at compile time, so that building the tree (grammar.hpp) copies
/// no argument, it borrows these arrays.

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
#include "cli/record/arg_groups.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

/// The argument that fills one field: its kind, whether it is required and
/// how a list collects its values all follow from the field's type
/// (FieldKind), the rest from the field's declaration (names, help, default,
/// conflicts, and the value rules and actions of its builders).
template <class R, class T>
constexpr Arg to_arg(const Field<R, T>& field) {
  using Kind = FieldKind<T>;
  Arg arg = field.extra;
  arg.id = field.id;
  arg.value_name = field.value_name;
  if (field.form == Form::Named) {
    arg.long_name = field.long_name;
    arg.short_name = field.short_name;
  }
  Kind::declare(arg);
  arg.required = field.required || (!Kind::optional && !arg.takes_no_value() && !field.default_value);
  arg.default_value = field.default_value;
  arg.help = field.help;
  arg.conflicts = field.conflicts;
  return arg;
}

/// Every argument of a record (all its fields but its group), in order.
template <class R>
inline constexpr auto args_of = []<std::size_t... I>(std::index_sequence<I...> /*indices*/) {
  return std::array<Arg, sizeof...(I)>{to_arg(std::get<I>(fields_of<R>))...};
}
(std::make_index_sequence<arg_count<R>>{});

/// The argument groups of a record: first its own, its id the record's name,
/// its members the record's arguments (help and the grammar JSON show the
/// arguments by it), then those it declares (arg_groups.hpp).
template <class R>
inline constexpr auto arg_group_of = []<std::size_t... I>(std::index_sequence<I...> /*indices*/) {
  constexpr std::string_view own = [] {
    if constexpr (Root<R>) {
      return R::tool.record;
    } else {
      return R::info.variant;
    }
  }();
  return std::array<ArgGroup, 1 + sizeof...(I)>{
      ArgGroup::of(own, field_ids<R>), ArgGroup::of(std::get<I>(groups_of<R>).id, std::get<I>(groups_of<R>).ids)
                                           .with_multiple(std::get<I>(groups_of<R>).multiple)
                                           .with_required(std::get<I>(groups_of<R>).required)...};
}
(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(groups_of<R>)>>>{});

namespace detail {
/// Whether a command has a long about, an after-help or deprecations.
constexpr bool has_help_texts(const HelpTexts& texts) {
  return !texts.long_about.empty() || !texts.after_help.empty() || !texts.deprecations.empty() ||
         texts.config_files != nullptr || texts.response_files != nullptr || texts.external_subcommands != nullptr;
}
template <class R>
inline constexpr bool requires_group = has_group_v<R>&& Group<field_type_t<R, field_count<R> - 1>>;
}  // namespace detail

/// A record's subcommand as one declaration: its arguments and argument
/// group; a record whose last field is a group requires one of its
/// subcommands, and shows its help when given nothing if it has no arguments
/// of its own. A record without fields declares no group.
template <Described R>
constexpr CommandDeclaration declaration_of() {
  CommandDeclaration declaration;
  declaration.name = R::info.name;
  declaration.about = R::info.about;
  declaration.hidden = R::info.hidden;
  declaration.aliases = R::info.aliases;
  if constexpr (detail::has_help_texts(R::info.help_texts)) declaration.help_texts = &R::info.help_texts;
  if constexpr (field_count < R >> 0) declaration.groups = arg_group_of<R>;
  if constexpr (arg_count < R >> 0) declaration.args = args_of<R>;
  if constexpr (has_group_v<R>) {
    declaration.subcommand_required = detail::requires_group<R>;
    declaration.arg_required_else_help = arg_count<R> == 0;
  }
  return declaration;
}

/// A record's declaration, in static storage.
template <Described R>
inline constexpr CommandDeclaration declaration_v = declaration_of<R>();

}  // namespace cli::record
