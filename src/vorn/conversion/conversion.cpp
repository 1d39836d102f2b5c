// From the parser's matches to the command records. Each record is filled
// field by field in declaration order from the argument with the field's id;
// the first required field without a value ends the conversion. A group
// field is filled from the subcommand chosen below its command.

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "cli/error/catalogue.hpp"
#include "cli/error/error.hpp"
#include "cli/util/result.hpp"
#include "cli/values/matches.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/model/records.hpp"
#include "vorn/model/schema.hpp"

namespace vorn {

namespace {

using Status = cli::Result<void, cli::Error>;

// The failures are made out of line: their error values would otherwise take
// room in the frame of every conversion step, which nest one per level.
[[gnu::noinline]] Status missing_field(std::string_view id) {
  const std::string name(id);
  return cli::Unexpected(cli::errors::missing_required_arguments(std::span(&name, 1)));
}

[[gnu::noinline]] Status missing_subcommand() { return cli::Unexpected(cli::errors::missing_subcommand()); }

[[gnu::noinline]] Status unknown_subcommand(std::string_view name) {
  return cli::Unexpected(cli::errors::unknown_subcommand(name));
}

template <class T>
[[gnu::noinline]] cli::Result<T, cli::Error> failed(Status&& status) {
  return cli::Unexpected(std::move(status).error());
}

template <Group G>
Status fill_group(G& group, cli::Matches& matches);

// Moves one field's value out of the matches.
template <class R, class T>
Status take_field(R& record, const Field<R, T>& field, cli::Matches& matches) {
  if constexpr (Group<T>) {
    return fill_group(record.*field.member, matches);
  } else if constexpr (is_list_v<T>) {
    if (std::optional<std::vector<std::string>> words = matches.take_all(field.id)) {
      record.*field.member = std::move(*words);
    }
  } else if constexpr (FieldKind<T>::optional) {
    record.*field.member = matches.template take_one<typename FieldKind<T>::Value>(field.id);
  } else {
    std::optional<T> value = matches.template take_one<T>(field.id);
    if (!value) return missing_field(field.id);
    record.*field.member = std::move(*value);
  }
  return {};
}

// Fills `record` in place; stops at the first field that fails.
template <class R>
Status fill_record(R& record, cli::Matches& matches) {
  Status status;
  // Keeps the first failure; a success is not copied around.
  auto take = [&](const auto& field) {
    Status taken = take_field(record, field, matches);
    if (taken) return true;
    status = std::move(taken);
    return false;
  };
  std::apply([&](const auto&... field) { static_cast<void>((take(field) && ...)); }, fields_of<R>);
  return status;
}

// Takes the chosen subcommand and fills, in place, the record whose name it
// bears, as the group's value.
template <Group G>
Status fill_group(G& group, cli::Matches& matches) {
  std::optional<cli::SubcommandMatch> chosen = matches.take_subcommand();
  if (!chosen) return missing_subcommand();
  Status status;
  // An entry under the empty id would be a catch-all's words for an
  // undeclared subcommand; such a match is never one of ours.
  const bool known =
      !chosen->matches.holds("") && visit_records<typename G::Variant>([&]<class R>(std::type_identity<R>) {
        if (chosen->name != R::info.name) return false;
        status = fill_record(group.value.template emplace<R>(), chosen->matches);
        return true;
      });
  if (!known) return unknown_subcommand(chosen->name);
  return status;
}

template <Group G>
cli::Result<G, cli::Error> convert(cli::Matches& matches) {
  G group;
  Status status = fill_group(group, matches);
  if (!status) return failed<G>(std::move(status));
  return group;
}

}  // namespace

cli::Result<LiveCommands, cli::Error> LiveCommands::from_matches(cli::Matches& matches) {
  return convert<LiveCommands>(matches);
}

cli::Result<Commands, cli::Error> Commands::from_matches(cli::Matches& matches) { return convert<Commands>(matches); }

cli::Result<Cli, cli::Error> Cli::from_matches(cli::Matches& matches) {
  Cli cli;
  std::optional<std::string_view> name = matches.subcommand_name();
  if (!name || !is_known_subcommand(*name)) return cli;
  Status status = fill_group(cli.command.emplace(), matches);
  if (!status) return failed<Cli>(std::move(status));
  return cli;
}

}  // namespace vorn
