#pragma once
/// @file
/// The grammar of records: a cli::Command tree declared from the records, one
/// argument per field (its id the field's name), one subcommand per record of
/// a group, in the variant's order.
///
/// Every argument and every subcommand's declaration is worked out at compile
/// time; building the tree copies no argument, it borrows these arrays.

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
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

/// The argument group of a record: its id the record's name, its members the
/// record's arguments. Help and the grammar JSON show the arguments by it.
template <class R>
inline constexpr std::array<ArgGroup, 1> arg_group_of{[] {
  if constexpr (Root<R>) {
    return ArgGroup::of(R::tool.record, field_ids<R>);
  } else {
    return ArgGroup::of(R::info.variant, field_ids<R>);
  }
}()};

namespace detail {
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

template <Group G>
Command& add_subcommands(Command& parent);

/// Appends the subcommand of record R to `parent`, with the subcommands of its group.
template <Described R>
Command& add_subcommand(Command& parent) {
  Command& command = parent.add_subcommand(declaration_v<R>);
  if constexpr (has_group_v<R>) add_subcommands<group_of_t<R>>(command);
  return command;
}

/// Appends one subcommand per record of the group to `parent`, in the variant's order.
template <Group G>
Command& add_subcommands(Command& parent) {
  using Variant = group_variant_t<G>;
  parent.reserve(0, std::variant_size_v<Variant>);
  visit_records<Variant>([&]<class R>(std::type_identity<R>) { add_subcommand<R>(parent); });
  return parent;
}

/// The whole command tree of a root record: the tool's name, about and
/// version, the root's arguments and the subcommands of its group. Its
/// vectors draw from `alloc`.
template <Root R>
[[nodiscard]] Command build_command(Command::allocator_type alloc = {}) {
  Command root(R::tool.name, alloc);
  root.borrow_groups(arg_group_of<R>);
  if constexpr (arg_count < R >> 0) root.borrow_args(args_of<R>);
  if constexpr (has_group_v<R>) add_subcommands<group_of_t<R>>(root);
  root.with_about(R::tool.about);
  if constexpr (!R::tool.version.empty()) root.with_version(R::tool.version);
  if constexpr (has_group_v<R>) {
    if constexpr (detail::requires_group<R>) root.with_subcommand_required();
    if constexpr (arg_count<R> == 0) root.with_arg_required_else_help();
  }
  return root;
}

/// Whether `name` is the primary name of a subcommand of group G.
template <Group G>
[[nodiscard]] constexpr bool is_subcommand_of(std::string_view name) {
  return visit_records<group_variant_t<G>>([name]<class R>(std::type_identity<R>) { return name == R::info.name; });
}

}  // namespace cli::record
