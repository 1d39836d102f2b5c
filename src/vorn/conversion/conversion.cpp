// From the parser's matches to the command records. Each record is filled
// field by field in declaration order from the argument with the field's id;
// the first required field without a value ends the conversion.

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "cli/error.hpp"
#include "cli/matches.hpp"
#include "cli/result.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/model/records.hpp"
#include "vorn/model/schema.hpp"

namespace vorn {

namespace {

cli::Error missing_argument(std::string_view id) {
  return {cli::ErrorKind::MissingRequiredArgument,
          "the following required argument was not provided: " + std::string(id)};
}

// Moves one field's value out of the matches; false (with `error` set) when a
// field that is always present finds none.
template <class R, class T>
bool take_field(R& record, const Field<R, T>& field, cli::Matches& matches, std::optional<cli::Error>& error) {
  if constexpr (std::is_same_v<T, LiveCommands>) {
    cli::Result<LiveCommands, cli::Error> live = LiveCommands::from_matches(matches);
    if (!live) {
      error = std::move(live.error());
      return false;
    }
    record.*field.member = std::move(*live);
  } else if constexpr (is_list_v<T>) {
    if (std::optional<std::vector<std::string>> words = matches.take_all(field.id)) {
      record.*field.member = std::move(*words);
    }
  } else if constexpr (FieldKind<T>::optional) {
    record.*field.member = matches.template take_one<typename FieldKind<T>::Value>(field.id);
  } else {
    std::optional<T> value = matches.template take_one<T>(field.id);
    if (!value) {
      error = missing_argument(field.id);
      return false;
    }
    record.*field.member = std::move(*value);
  }
  return true;
}

// Fills `record` in place; stops at the first field that fails.
template <class R>
std::optional<cli::Error> fill_record(R& record, cli::Matches& matches) {
  std::optional<cli::Error> error;
  std::apply([&](const auto&... field) { static_cast<void>((take_field(record, field, matches, error) && ...)); },
             fields_of<R>);
  return error;
}

// Takes the chosen subcommand and fills, in place, the alternative whose
// name it bears.
template <class Variant, class... Records>
std::optional<cli::Error> fill_chosen(Variant& out, cli::Matches& matches,
                                      std::type_identity<std::variant<Records...>> /*records*/) {
  std::optional<cli::SubcommandMatch> chosen = matches.take_subcommand();
  if (!chosen)
    return cli::Error(cli::ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided");
  // An entry under the empty id would be a catch-all's words for an
  // undeclared subcommand; such a match is never one of ours.
  std::optional<cli::Error> error;
  bool found = false;
  if (!chosen->matches.holds("")) {
    auto try_record = [&]<class R>(std::type_identity<R>) {
      if (chosen->name != R::info.name) return false;
      error = fill_record(out.template emplace<R>(), chosen->matches);
      found = true;
      return true;
    };
    static_cast<void>((try_record(std::type_identity<Records>{}) || ...));
  }
  if (!found) {
    return cli::Error(cli::ErrorKind::UnknownSubcommand,
                      "the subcommand '" + std::string(chosen->name) + "' wasn't recognized");
  }
  return error;
}

template <class Record>
cli::Result<Record, cli::Error> convert(cli::Matches& matches) {
  Record record;
  if (std::optional<cli::Error> error =
          fill_chosen(record.value, matches, std::type_identity<typename Record::Variant>{})) {
    return cli::Unexpected(std::move(*error));
  }
  return record;
}

}  // namespace

cli::Result<LiveCommands, cli::Error> LiveCommands::from_matches(cli::Matches& matches) {
  return convert<LiveCommands>(matches);
}

cli::Result<Commands, cli::Error> Commands::from_matches(cli::Matches& matches) { return convert<Commands>(matches); }

cli::Result<Cli, cli::Error> Cli::from_matches(cli::Matches& matches) {
  std::optional<std::string_view> name = matches.subcommand_name();
  if (!name || !is_known_subcommand(*name)) return Cli{};
  cli::Result<Commands, cli::Error> command = Commands::from_matches(matches);
  if (!command) return cli::Unexpected(std::move(command.error()));
  return Cli{std::move(*command)};
}

}  // namespace vorn
