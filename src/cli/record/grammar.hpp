#pragma once
/// @file
/// The grammar of records: a cli::Command tree declared from the records, one
/// argument per field (its id the field's name), one subcommand per record of
/// a group, in the variant's order. The declarations are declaration.hpp's,
/// worked out at compile time; the tree borrows them.

#include <string_view>
#include <type_traits>
#include <variant>

#include "cli/declare/command.hpp"
#include "cli/record/declaration.hpp"
#include "cli/record/field_table.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

template <Group G>
Command& add_subcommands(Command& parent);

/// Appends the subcommand of record R to `parent`, with the subcommands of its group.
template <Described R>
Command& add_record(Command& parent) {
  Command& command = parent.add_subcommand(declaration_v<R>);
  if constexpr (has_group_v<R>) add_subcommands<group_of_t<R>>(command);
  return command;
}

/// Appends one subcommand per record of the group to `parent`, in the
/// variant's order. Unlike the other walks this one is spelt out per group: each
/// declaration is then a constant the compiler stores as it is, which keeps
/// building the tree, done on every parse, as short as it can be.
template <Group G>
Command& add_subcommands(Command& parent) {
  using Variant = group_variant_t<G>;
  parent.reserve(0, std::variant_size_v<Variant>);
  visit_records<Variant>([&]<class R>(std::type_identity<R>) { add_record<R>(parent); });
  return parent;
}

/// The long about and after-help of a root record's command, in static storage.
template <Root R>
inline constexpr HelpTexts tool_help_texts{
    .long_about = R::tool.long_about, .after_help = R::tool.after_help, .config_files = R::tool.config_files};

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
  if constexpr (detail::has_help_texts(tool_help_texts<R>)) root.with_help_texts(tool_help_texts<R>);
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
