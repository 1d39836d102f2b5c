// The config reader: finds the files a root declares, reads each into a
// ConfigNode, checks it against the whole command tree, and hands each level
// its values. Reached only through ConfigFiles::layer.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/config/config_files_found.hpp"
#include "cli/parse/config/config_node.hpp"
#include "cli/parse/read/config_hook.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {

// What load hands to apply. Each setting's words have already passed the checks, but stay text
// because apply parses them into the level's own values. The paths and `arg` point into the
// command tree, which must outlive this object and must not be moved or copied in between.
class LoadedConfig {
 public:
  struct Setting {
    std::vector<std::string_view> path;  // the subcommands' declared names from the root
    const Arg* arg = nullptr;
    std::vector<std::string> words;  // each read as a word of the command line; a flag's "true" or "false"
    std::string place;               // "fetch.toml:3:11"
  };
  std::vector<Setting> settings;  // the nearest file's first
};

namespace {

using Path = std::vector<std::string_view>;

std::string_view type_label(ConfigNode::Type type) { return type_name(type); }

// "[get]", "[fleet.move]", or "the top level".
std::string table_name(const Path& path) {
  if (path.empty()) return "the top level";
  std::string name = "[";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) name += '.';
    name += path[i];
  }
  return name + "]";
}

// Checks one file's tables against the tree and collects its settings.
class FileCheck {
 public:
  // Keeps references to all but `shown`, so they must outlive the check. load makes one check per
  // file, all appending to the same `out`, which is what keeps a nearer file's settings ahead of a
  // farther one's.
  FileCheck(const ConfigFiles& files, const Command& root, std::string shown, LoadedConfig& out)
      : files_(files), root_(root), shown_(std::move(shown)), out_(out) {}

  // Walks the table depth first and stops at the first fault. Tables of subcommands that are not
  // being run are checked too, so a mistake anywhere in the file is reported. `path` names the
  // table being read and is shared by the whole recursion.
  Result<void, Error> table(const ConfigNode& node, const Command& command, Path& path) {
    for (const ConfigMember& member : node.members) {
      // Both readers put exactly one node in a member's value, so front() is there.
      const ConfigNode& value = member.value.front();
      // Subcommands are looked up before options: a key that names both is taken as the
      // subcommand's table.
      if (const Command* sub = command.find_subcommand(member.key); sub != nullptr) {
        if (value.type != ConfigNode::Type::Table) {
          return fail(member.place, cli::quoted(member.key) + " is a subcommand: its settings go in the table " +
                                        table_name(with(path, sub->name())));
        }
        // The declared name, not the key as spelled in the file, because same_path later compares
        // with name().
        path.push_back(sub->name());
        Result<void, Error> inner = table(value, *sub, path);
        // Popped before the result is looked at, so `path` is restored on failure as well.
        path.pop_back();
        if (!inner) return inner;
        continue;
      }
      const Arg* arg = command.find_long(member.key);
      if (arg == nullptr) return unknown_key(member, command, path);
      if (!files_.may_set(*arg)) {
        return fail(member.place, cli::quoted(member.key) + " cannot be set in a config file");
      }
      Result<std::vector<std::string>, Error> words = words_of(*arg, member, value);
      if (!words) return Unexpected(std::move(words).error());
      out_.settings.push_back({path, arg, std::move(*words), place_text(member.place)});
    }
    return {};
  }

 private:
  // Takes the path by value: the longer one is for a message only, and the caller's stays as it
  // was.
  static Path with(Path path, std::string_view name) {
    path.push_back(name);
    return path;
  }

  std::string place_text(ConfigPlace place) const {
    return shown_ + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
  }

  Unexpected<Error> fail(ConfigPlace place, const std::string& message,
                         ErrorKind kind = ErrorKind::InvalidValue) const {
    return Unexpected(Error(kind, place_text(place) + ": " + message));
  }
  // The value's own error, as the command line would give it, at its place in the file.
  Unexpected<Error> fail(ConfigPlace place, const Error& refused) const {
    Error error(refused.kind(), place_text(place) + ": " + refused.message());
    if (refused.tip()) error.with_tip(*refused.tip());
    if (refused.suggestion()) error.with_suggestion(*refused.suggestion());
    return Unexpected(std::move(error));
  }

  // Where else in the tree the key is an argument: the first table that has it.
  static bool find_elsewhere(const Command& command, std::string_view key, Path& path) {
    for (const Command& sub : command.subcommands()) {
      path.push_back(sub.name());
      // On a hit the names are left in `path`, which is how the caller learns the table; they are
      // popped only when a branch has nothing. A key found only under `fleet move` leaves
      // {"fleet", "move"}, shown as [fleet.move].
      if (sub.find_long(key) != nullptr || find_elsewhere(sub, key, path)) return true;
      path.pop_back();
    }
    return false;
  }

  Unexpected<Error> unknown_key(const ConfigMember& member, const Command& command, const Path& path) const {
    Path elsewhere;
    if (find_elsewhere(root_, member.key, elsewhere) && elsewhere != path) {
      return fail(member.place,
                  "the key " + cli::quoted(member.key) + " is not one of " + table_name(path) + ": it belongs in " +
                      table_name(elsewhere),
                  ErrorKind::UnknownArgument);
    }
    std::vector<std::string_view> names;
    for (const Arg& arg : command.args()) {
      // Only keys this table would take are offered as similar, so the tip does not lead to a
      // second refusal.
      if (!arg.long_name.empty() && files_.may_set(arg)) names.push_back(arg.long_name);
    }
    for (const Command& sub : command.subcommands()) {
      if (!sub.is_hidden()) names.push_back(sub.name());
    }
    Error error(ErrorKind::UnknownArgument,
                place_text(member.place) + ": unknown key " + cli::quoted(member.key) + " in " + table_name(path));
    if (const std::optional<std::string_view> close = closest_match(member.key, names)) {
      error.with_tip("a similar key exists: " + cli::quoted(*close)).with_suggestion(std::string(*close));
    }
    return Unexpected(std::move(error));
  }

  // What a scalar of `node`'s type gives as a word of `arg`, or a wrong type.
  Result<std::string, Error> scalar_word(const Arg& arg, const ConfigMember& member, const ConfigNode& node,
                                         std::string_view wanted) const {
    const bool numeric = arg.kind == ValueKind::U64 || arg.kind == ValueKind::U32 || arg.kind == ValueKind::I32 ||
                         arg.kind == ValueKind::I64 || arg.kind == ValueKind::F64;
    // A number is one in the file, as its schema says: a string of digits is no number there.
    const bool fits = numeric ? node.type == ConfigNode::Type::Integer ||
                                    (arg.kind == ValueKind::F64 && node.type == ConfigNode::Type::Float)
                              : node.type == ConfigNode::Type::String;
    if (!fits) {
      return Unexpected(fail(node.place, cli::quoted(member.key) + " takes " + std::string(wanted) + ", not " +
                                             std::string(type_label(node.type)))
                            .error());
    }
    // Parsed only to find faults now, while the node's place is known; the value is dropped and
    // the text is what goes on to apply.
    Result<Value, Error> value = parse_value(arg, node.text);
    if (!value) return fail(node.place, value.error());
    return node.text;
  }

  static std::string wanted_items(const Arg& arg) {
    switch (arg.kind) {
      case ValueKind::U64:
      case ValueKind::U32:
      case ValueKind::I32:
      case ValueKind::I64: return "an array of integers";
      case ValueKind::F64: return "an array of numbers";
      default: return "an array of strings";
    }
  }

  static std::string wanted_scalar(const Arg& arg) {
    switch (arg.kind) {
      case ValueKind::U64:
      case ValueKind::U32:
      case ValueKind::I32:
      case ValueKind::I64: return "an integer";
      case ValueKind::F64: return "a number";
      default: return "a string";
    }
  }

  // Turns one value of the file into words, by how the argument takes values. The order of the
  // cases matters: a counted option is settled before is_repeatable is asked, so it takes one
  // integer and not an array.
  Result<std::vector<std::string>, Error> words_of(const Arg& arg, const ConfigMember& member,
                                                   const ConfigNode& node) const {
    if (arg.is_flag()) {
      if (node.type != ConfigNode::Type::Boolean) {
        return Unexpected(
            fail(node.place, cli::quoted(member.key) + " takes a boolean, not " + std::string(type_label(node.type)))
                .error());
      }
      // A "false" is kept as a setting like any other, so false in a nearer file hides true in a
      // farther one.
      return std::vector<std::string>{node.text};
    }
    if (arg.repeat == Repeat::Count) {
      if (node.type != ConfigNode::Type::Integer) {
        return Unexpected(fail(node.place, cli::quoted(member.key) + " takes an integer (how many times), not " +
                                               std::string(type_label(node.type)))
                              .error());
      }
      Result<Value, Error> value = parse_value(arg, node.text);
      if (!value) return fail(node.place, value.error());
      return std::vector<std::string>{node.text};
    }
    if (arg.is_repeatable()) {
      if (node.type != ConfigNode::Type::Array) {
        return Unexpected(fail(node.place, cli::quoted(member.key) + " takes " + wanted_items(arg) + ", not " +
                                               std::string(type_label(node.type)))
                              .error());
      }
      // An empty array gives no words but is still a setting: apply then adds no value, yet marks
      // the argument as given, so the empty list hides a farther file's list.
      std::vector<std::string> words;
      for (const ConfigNode& item : node.items) {
        // An item is held to the rules of a single value, but a wrong type is reported against the
        // whole array: "takes an array of integers, not a string".
        Result<std::string, Error> word = scalar_word(arg, member, item, wanted_items(arg));
        if (!word) return Unexpected(std::move(word).error());
        words.push_back(std::move(*word));
      }
      return words;
    }
    Result<std::string, Error> word = scalar_word(arg, member, node, wanted_scalar(arg));
    if (!word) return Unexpected(std::move(word).error());
    return std::vector<std::string>{std::move(*word)};
  }

  const ConfigFiles& files_;
  const Command& root_;
  std::string shown_;
  LoadedConfig& out_;
};

// Reads and checks all the files before any level gets a value, so a fault in the farthest file
// stops the run even where a nearer file sets the same keys.
Result<std::shared_ptr<const LoadedConfig>, Error> load(const ConfigFiles& files, const Level& root,
                                                        EnvironmentLookup environment) {
  Result<std::vector<FoundConfigFile>, Error> found = find_config_files(files, root, environment);
  if (!found) return Unexpected(std::move(found).error());
  auto loaded = std::make_shared<LoadedConfig>();
  for (const FoundConfigFile& file : *found) {
    // The ending alone decides, case included: a name ending in ".JSON" is read as TOML.
    const bool json = file.shown.ends_with(".json");
    Result<ConfigNode, ConfigSyntaxError> node = json ? read_json_config(file.text) : read_toml_config(file.text);
    if (!node) {
      return Unexpected(Error(ErrorKind::InvalidValue, file.shown + ":" + std::to_string(node.error().place.line) +
                                                           ":" + std::to_string(node.error().place.column) + ": " +
                                                           node.error().what));
    }
    Path path;
    FileCheck check(files, *root.command, file.shown, *loaded);
    if (Result<void, Error> checked = check.table(*node, *root.command, path); !checked) {
      return Unexpected(std::move(checked).error());
    }
  }
  return std::shared_ptr<const LoadedConfig>(std::move(loaded));
}

// Whether `path` names the level at `depth`. The root is levels[0] and has no name in a path,
// hence the shift by one: {"fleet", "move"} matches depth 2 when levels[1] is fleet and levels[2]
// is move. `depth` must be a valid index into `levels`.
bool same_path(const Path& path, std::span<const Level> levels, std::size_t depth) {
  if (path.size() != depth) return false;
  for (std::size_t d = 1; d <= depth; ++d) {
    if (path[d - 1] != levels[d].command->name()) return false;
  }
  return true;
}

// Fills the arguments of levels[depth] that have no value yet from the settings load collected.
// The levels above it must already be in place, since same_path reads their names.
Result<void, Error> apply(const LoadedConfig& loaded, std::span<Level> levels, std::size_t depth) {
  Level& level = levels[depth];
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = 0; a < args.size(); ++a) {
    // Nonzero means the argument was already given, so the files do not touch it. given_at runs
    // parallel to the command's args.
    if (level.given_at[a] != 0) continue;
    for (const LoadedConfig::Setting& setting : loaded.settings) {
      // Compares addresses, not names: the setting must come from the very Command objects the
      // levels point to.
      if (setting.arg != &args[a] || !same_path(setting.path, levels, depth)) continue;
      for (const std::string& word : setting.words) {
        // A flag's word is compared directly, as words_of let only a boolean's "true" or "false"
        // through.
        if (args[a].is_flag()) {
          level.matches.add_value_at(a, Value(word == "true"), ValueSource::ConfigFile);
          continue;
        }
        Result<Value, Error> value = parse_value(args[a], word);
        if (!value) return Unexpected(Error(ErrorKind::InvalidValue, setting.place + ": " + value.error().message()));
        level.matches.add_value_at(a, std::move(*value), ValueSource::ConfigFile);
      }
      level.matches.set_origin(args[a].id, setting.place);
      // Set even when there were no words, so that an empty array counts as given.
      level.given_at[a] = from_config_file;
      // Files are not merged: if the nearest sets a list to [1] and a farther one to [2, 3], the
      // result is [1].
      break;  // the nearest file's
    }
  }
  return {};
}

}  // namespace

std::string_view type_name(ConfigNode::Type type) {
  switch (type) {
    case ConfigNode::Type::Table: return "a table";
    case ConfigNode::Type::Array: return "an array";
    case ConfigNode::Type::String: return "a string";
    case ConfigNode::Type::Integer: return "an integer";
    case ConfigNode::Type::Float: return "a floating-point number";
    case ConfigNode::Type::Boolean: return "a boolean";
    // Neither reader sets a type for what it has no case for, so TOML's dates and times and JSON's
    // null stay Other and get the text after the switch.
    case ConfigNode::Type::Other: break;
  }
  return "a date, a time or a null";
}

// load and apply have internal linkage, so other code reaches them through these two pointers.
// load comes first, as apply needs the LoadedConfig it returns.
const ConfigLayer config_layer{&load, &apply};

}  // namespace cli::detail
