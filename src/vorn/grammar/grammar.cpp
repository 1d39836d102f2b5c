#include "vorn/grammar/grammar.hpp"

#include <array>
#include <tuple>
#include <type_traits>
#include <variant>

#include "cli/declare/arg.hpp"
#include "vorn/model/schema.hpp"

namespace vorn {

namespace {

// The argument that fills one field: its kind, whether it is required and
// whether it collects the trailing words all follow from the field's type.
template <class R, class T>
constexpr cli::Arg to_arg(const Field<R, T>& field) {
  using Kind = FieldKind<T>;
  cli::Arg arg;
  arg.id = field.id;
  arg.value_name = field.value_name;
  arg.kind = cli::kind_of<typename Kind::Value>();
  if (field.form == Form::Named) {
    arg.long_name = field.long_name;
    arg.short_name = field.short_name;
  }
  arg.trailing = is_list_v<T>;
  arg.required = !Kind::optional && !arg.is_flag() && !field.default_value;
  arg.default_value = field.default_value;
  arg.help = field.help;
  arg.conflicts = field.conflicts;
  return arg;
}

// Every argument of a record and its group, worked out at compile time: a
// subcommand's declaration borrows these arrays instead of copying them.
template <class R>
inline constexpr auto args_of = std::apply(
    [](const auto&... field) { return std::array<cli::Arg, sizeof...(field)>{to_arg(field)...}; }, fields_of<R>);

template <class R>
inline constexpr std::array<cli::ArgGroup, 1> group_of{cli::ArgGroup::of(R::info.variant, field_ids<R>)};

// A group without members, for a command whose only field is its subcommands.
template <class R>
inline constexpr std::array<cli::ArgGroup, 1> empty_group_of{cli::ArgGroup::of(R::info.variant)};

template <Group G>
void declare_group(cli::Command& parent);

// A record's subcommand as one declaration, worked out at compile time.
template <class R>
constexpr cli::CommandDeclaration declaration_of() {
  cli::CommandDeclaration declaration;
  declaration.name = R::info.name;
  declaration.about = R::info.about;
  declaration.hidden = R::info.hidden;
  declaration.aliases = R::info.aliases;
  if constexpr (GroupEntry<R>) {
    // No arguments of its own; one of its subcommands is required.
    declaration.groups = empty_group_of<R>;
    declaration.subcommand_required = true;
    declaration.arg_required_else_help = true;
  } else if constexpr (!field_ids<R>.empty()) {
    declaration.groups = group_of<R>;
    declaration.args = args_of<R>;
  }
  return declaration;
}

template <class R>
inline constexpr cli::CommandDeclaration declaration_v = declaration_of<R>();

template <class R>
void declare(cli::Command& parent) {
  cli::Command& command = parent.add_subcommand(declaration_v<R>);
  if constexpr (GroupEntry<R>) declare_group<group_of_t<R>>(command);
}

// One subcommand per record of the group, in the variant's order.
template <Group G>
void declare_group(cli::Command& parent) {
  parent.reserve(0, std::variant_size_v<typename G::Variant>);
  visit_records<typename G::Variant>([&]<class R>(std::type_identity<R>) { declare<R>(parent); });
}

}  // namespace

cli::Command& Commands::add_subcommands(cli::Command& root) {
  declare_group<Commands>(root);
  return root;
}

cli::Command& LiveCommands::add_subcommands(cli::Command& live) {
  declare_group<LiveCommands>(live);
  return live;
}

cli::Command build_root_command(cli::Command::allocator_type alloc) {
  static constexpr std::array<cli::ArgGroup, 1> root_group{cli::ArgGroup::of("Cli")};
  cli::Command root(tool_name, alloc);
  root.borrow_groups(root_group);
  Commands::add_subcommands(root);
  root.with_about(tool_about).with_version(tool_version).with_arg_required_else_help();
  return root;
}

bool is_known_subcommand(std::string_view name) {
  return visit_records<Commands::Variant>([name]<class R>(std::type_identity<R>) { return name == R::info.name; });
}

}  // namespace vorn
