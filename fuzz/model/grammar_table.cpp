/*
 * Builds the command tree from the records' compile-time descriptions and looks things up in it.
 * commands_of() makes one row for each alternative of a Variant, command_of() fills a row from a
 * record's info and fields, and a field that holds a group leads back to commands_of(), so nested
 * types become nested rows. The tree is made once, inside vorn_table(), and the find methods hand
 * out pointers into it. Names are kept as views, so the descriptions they point to must outlive
 * the tree.
 */
#include "grammar_table.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "vorn/grammar/root_command.hpp"
#include "vorn/model/command_records.hpp"

namespace vorn_model {

namespace {

// Where a type is listed both plain and optional, both share a kind, since the same words are
// valid for them; whether the value may be absent is left to needs_value(). A field type outside
// this list fails to compile at the static_assert, so a new type needs a branch here.
template <class T>
constexpr Kind kind_of() {
  if constexpr (std::is_same_v<T, bool>) {
    return Kind::Flag;
  } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::optional<std::uint64_t>>) {
    return Kind::U64;
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return Kind::U32;
  } else if constexpr (std::is_same_v<T, std::optional<std::filesystem::path>>) {
    return Kind::Path;
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    return Kind::List;
  } else {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>);
    return Kind::Text;
  }
}

// A field that must hold a value after every parse: a plain text or number
// without a default. Options, lists and flags never are.
template <class T>
constexpr bool needs_value() {
  return std::is_same_v<T, std::string> || std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::uint32_t>;
}

// Declared ahead because command_of() and commands_of() call each other.
template <class Variant>
std::vector<CommandRow> commands_of();

template <class Record>
CommandRow command_of() {
  CommandRow row;
  row.name = Record::info.name;
  row.hidden = Record::info.hidden;
  row.aliases.assign(Record::info.aliases.begin(), Record::info.aliases.end());
  auto one = [&](const auto& field) {
    using T = std::decay_t<decltype(std::declval<Record&>().*field.member)>;
    if constexpr (vorn::Group<T>) {
      // A field that holds a group: the command leads to the group's subcommands.
      row.subcommands = commands_of<typename T::Variant>();
      row.empty_shows_help = true;
      row.subcommand_required = true;
    } else {
      ArgRow arg;
      arg.id = field.id;
      arg.kind = kind_of<T>();
      // The kind has to be set before this: a flag counts as named whatever its form says.
      arg.positional = field.form == vorn::Form::Positional && arg.kind != Kind::Flag;
      if (!arg.positional) arg.long_name = field.long_name;
      arg.value_name = field.value_name;
      arg.short_name = field.short_name;
      arg.default_value = field.default_value;
      arg.required = needs_value<T>() && !field.default_value;
      arg.conflicts = field.conflicts;
      row.args.push_back(arg);
    }
  };
  // The fold visits the fields in their declared order, and positional() counts its ranks in that
  // order.
  std::apply([&](const auto&... field) { (one(field), ...); }, vorn::fields_of<Record>);
  return row;
}

template <class Variant>
std::vector<CommandRow> commands_of() {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::vector<CommandRow>{command_of<std::variant_alternative_t<I, Variant>>()...};
  }
  (std::make_index_sequence<std::variant_size_v<Variant>>{});
}

}  // namespace

const CommandRow* CommandRow::find_subcommand(std::string_view word) const {
  for (const CommandRow& sub : subcommands) {
    if (sub.name == word) return &sub;
    for (std::string_view alias : sub.aliases) {
      if (alias == word) return &sub;
    }
  }
  return nullptr;
}

const ArgRow* CommandRow::find_long(std::string_view long_name) const {
  for (const ArgRow& arg : args) {
    if (!arg.positional && arg.long_name == long_name) return &arg;
  }
  return nullptr;
}

const ArgRow* CommandRow::find_short(char c) const {
  for (const ArgRow& arg : args) {
    // '\0' stands for no short name; without the first test a NUL letter would match such an
    // argument.
    if (arg.short_name != '\0' && arg.short_name == c) return &arg;
  }
  return nullptr;
}

const ArgRow* CommandRow::positional(std::size_t rank) const {
  for (const ArgRow& arg : args) {
    // The rank drops at positionals alone: rank 1 passes the first one and returns the second.
    if (arg.positional && rank-- == 0) return &arg;
  }
  return nullptr;
}

const ArgRow* CommandRow::find_id(std::string_view id) const {
  for (const ArgRow& arg : args) {
    if (arg.id == id) return &arg;
  }
  return nullptr;
}

const CommandRow& vorn_table() {
  // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
  static const CommandRow root = [] {
    CommandRow row;
    row.name = vorn::tool_name;
    row.subcommands = commands_of<vorn::Commands::Variant>();
    row.empty_shows_help = true;
    row.has_version = true;
    row.version = vorn::tool_version;
    return row;
  }();
  return root;
}

std::string display_name(const ArgRow& arg) {
  std::string name;
  if (arg.positional) {
    name += arg.required ? '<' : '[';
    name += arg.value_name;
    name += arg.required ? '>' : ']';
    if (arg.kind == Kind::List) name += "...";
    return name;
  }
  if (arg.long_name.empty()) {
    name += '-';
    name += arg.short_name;
  } else {
    name += "--";
    name += arg.long_name;
  }
  if (arg.kind != Kind::Flag) {
    name += " <";
    name += arg.value_name;
    name += '>';
  }
  return name;
}

}  // namespace vorn_model
