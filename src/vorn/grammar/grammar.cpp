#include "vorn/grammar/grammar.hpp"

#include <array>
#include <tuple>
#include <type_traits>
#include <variant>

#include "cli/arg.hpp"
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
inline constexpr std::array<cli::ArgGroup, 1> group_of{cli::ArgGroup{.id = R::info.variant, .members = field_ids<R>}};

template <class R>
void declare(cli::Command& parent) {
  cli::Command& command = parent.add_subcommand(R::info.name);
  command.about(R::info.about).hidden(R::info.hidden).borrow_aliases(R::info.aliases);
  if constexpr (std::is_same_v<R, top::Live>) {
    // The group entry: a group without members, no arguments of its own, one
    // of its subcommands required.
    static constexpr std::array<cli::ArgGroup, 1> live_group{cli::ArgGroup{.id = R::info.variant}};
    command.borrow_groups(live_group);
    LiveCommands::add_subcommands(command);
    command.subcommand_required().arg_required_else_help();
  } else if constexpr (!field_ids<R>.empty()) {
    command.borrow_groups(group_of<R>).borrow_args(args_of<R>);
  }
}

// One subcommand per alternative, in the variant's order.
template <class... Records>
void declare_all(cli::Command& parent, std::type_identity<std::variant<Records...>> /*records*/) {
  parent.reserve(0, sizeof...(Records));
  (declare<Records>(parent), ...);
}

template <class... Records>
constexpr bool names_one_of(std::string_view name, std::type_identity<std::variant<Records...>> /*records*/) {
  return ((name == Records::info.name) || ...);
}

}  // namespace

cli::Command& Commands::add_subcommands(cli::Command& root) {
  declare_all(root, std::type_identity<Commands::Variant>{});
  return root;
}

cli::Command& LiveCommands::add_subcommands(cli::Command& live) {
  declare_all(live, std::type_identity<LiveCommands::Variant>{});
  return live;
}

cli::Command build_root_command(cli::Command::allocator_type alloc) {
  static constexpr std::array<cli::ArgGroup, 1> root_group{cli::ArgGroup{.id = "Cli"}};
  cli::Command root(tool_name, alloc);
  root.borrow_groups(root_group);
  Commands::add_subcommands(root);
  root.about(tool_about).version(tool_version).arg_required_else_help();
  return root;
}

bool is_known_subcommand(std::string_view name) { return names_one_of(name, std::type_identity<Commands::Variant>{}); }

}  // namespace vorn
