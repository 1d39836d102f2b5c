#pragma once
// Walks a command tree built from records beside the records themselves and
// lists every place where the two differ: a command's name, its arguments
// (ids, in order, with the kind, the trailing list and the requirement that
// the field's type gives) and its subcommands (one per record of the group, in
// the variant's order). An empty list means the grammar mirrors the records.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

namespace record_mirror {

using Problems = std::vector<std::string>;

template <cli::record::Group G>
void compare_group(const cli::Command& parent, const std::string& path, Problems& problems);

// The kind of a field's values: the engine's, or Custom for a tool's own type.
template <class T>
constexpr cli::ValueKind kind_of_value() {
  if constexpr (cli::is_value_type_v<T>) {
    return cli::kind_of<T>();
  } else {
    return cli::ValueKind::Custom;
  }
}

// The arguments of `command` against the argument fields of R.
template <class R>
void compare_args(const cli::Command& command, const std::string& path, Problems& problems) {
  const auto args = command.args();
  if (args.size() != cli::record::arg_count<R>) {
    problems.push_back(path + ": " + std::to_string(args.size()) + " arguments for " +
                       std::to_string(cli::record::arg_count<R>) + " fields");
    return;
  }
  std::size_t i = 0;
  auto one = [&](const auto& field) {
    using T = cli::record::field_value_t<decltype(field)>;
    if constexpr (!cli::record::GroupField<T>) {
      using Kind = cli::record::FieldKind<T>;
      const cli::Arg& arg = args[i++];
      const std::string where = path + " " + std::string(field.id);
      if (arg.id != field.id) problems.push_back(where + ": argument id " + std::string(arg.id));
      if (arg.kind != kind_of_value<typename Kind::Value>()) problems.push_back(where + ": another kind");
      if (arg.is_repeatable() != Kind::list) problems.push_back(where + ": a list differs from the field type");
      const bool required = field.required || (!Kind::optional && !arg.takes_no_value() && !field.default_value);
      if (arg.required != required) problems.push_back(where + ": required differs from the field type");
      if ((field.form == cli::record::Form::Named) != !arg.long_name.empty() && !arg.is_flag()) {
        problems.push_back(where + ": named differs from the field's form");
      }
    }
  };
  std::apply([&](const auto&... field) { (one(field), ...); }, cli::record::fields_of<R>);
  const auto groups = command.groups();
  const auto& ids = cli::record::field_ids<R>;
  if (cli::record::field_count < R >> 0 &&
      (groups.size() != 1 || !std::equal(ids.begin(), ids.end(), groups[0].members.begin(), groups[0].members.end()))) {
    problems.push_back(path + ": the argument group does not list the argument fields");
  }
}

template <class R>
void compare_record(const cli::Command& command, const std::string& path, Problems& problems) {
  if (command.name() != R::info.name) problems.push_back(path + ": named " + std::string(command.name()));
  compare_args<R>(command, path, problems);
  if constexpr (cli::record::has_group_v<R>) {
    compare_group<cli::record::group_of_t<R>>(command, path, problems);
  } else if (command.has_subcommands()) {
    problems.push_back(path + ": subcommands without a group field");
  }
}

template <cli::record::Group G>
void compare_group(const cli::Command& parent, const std::string& path, Problems& problems) {
  using Variant = cli::record::group_variant_t<G>;
  const auto subcommands = parent.subcommands();
  if (subcommands.size() != std::variant_size_v<Variant>) {
    problems.push_back(path + ": " + std::to_string(subcommands.size()) + " subcommands for " +
                       std::to_string(std::variant_size_v<Variant>) + " records");
    return;
  }
  std::size_t i = 0;
  cli::record::visit_records<Variant>([&]<class R>(std::type_identity<R>) {
    compare_record<R>(subcommands[i++], path + " " + std::string(R::info.name), problems);
  });
}

// Every difference between the tree and the root record R.
template <cli::record::Root R>
Problems differences(const cli::Command& root) {
  Problems problems;
  const std::string path(R::tool.name);
  if (root.name() != R::tool.name) problems.push_back(path + ": root named " + std::string(root.name()));
  compare_args<R>(root, path, problems);
  if constexpr (cli::record::has_group_v<R>) compare_group<cli::record::group_of_t<R>>(root, path, problems);
  return problems;
}

}  // namespace record_mirror
