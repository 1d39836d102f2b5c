/*
 * Flattens the parsed matches into one list of settings and prints that list as annotated text, as
 * JSON or as a TOML file. The list follows the chain of chosen subcommands from the root down, and
 * each public function loops over it once. The text and TOML forms share toml_of() for their
 * values, while JSON has its own value writer. Collecting takes the subcommands' matches out of
 * the caller's object, so a second call on the same Matches cannot list their settings again.
 */
#include "cli/serve/settings/settings.hpp"

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/shortest_decimal.hpp"

namespace cli {
namespace {

// The path and `arg` refer into the command tree, which must outlive the setting; the values and
// the place are copies of what the matches held.
struct Setting {
  std::vector<std::string_view> path;  // the subcommands' names from the root
  const Arg* arg = nullptr;
  std::vector<Value> values;
  ValueSource source = ValueSource::None;
  std::optional<std::string> place;
};

// Adds a command's own arguments before those of the chosen subcommand, so the settings of one
// command stand next to each other in `out`. settings_config_file() relies on that to write each
// table header once.
void collect(const Command& command, Matches& matches, std::vector<std::string_view>& path, std::vector<Setting>& out) {
  for (const Arg& arg : command.args()) {
    const std::span<const Value> values = matches.values(arg.id);
    Setting setting{path, &arg, {values.begin(), values.end()}, matches.source(arg.id), std::nullopt};
    // Copied into a string because a subcommand's matches live in a local of the calling frame and
    // are gone before the list is printed.
    if (const std::optional<std::string_view> place = matches.origin(arg.id)) setting.place = std::string(*place);
    out.push_back(std::move(setting));
  }
  std::optional<SubcommandMatch> sub = matches.take_subcommand();
  if (!sub) return;
  const Command* chosen = command.find_subcommand(sub->name);
  if (chosen == nullptr) return;
  // The name comes from the command tree rather than from `sub`, which ends with this call while
  // the settings keep their views.
  path.push_back(chosen->name());
  collect(*chosen, sub->matches, path, out);
  // Each setting has its own copy of the path, so undoing the push leaves the collected ones as
  // they are.
  path.pop_back();
}

std::vector<Setting> settings_of(const Command& root, Matches& matches) {
  std::vector<Setting> out;
  std::vector<std::string_view> path;
  collect(root, matches, path, out);
  return out;
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string toml_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Compared as unsigned: where char is signed, the bytes of a multibyte UTF-8 character would
    // be negative and be escaped as control characters. They pass through unchanged instead.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// One value as TOML writes it; none for a tool's own type.
std::optional<std::string> toml_value(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return toml_string(*text);
  if (const auto* path = std::get_if<std::filesystem::path>(&value)) return toml_string(path_text(*path));
  if (const auto* u64 = std::get_if<std::uint64_t>(&value)) return std::to_string(*u64);
  if (const auto* u32 = std::get_if<std::uint32_t>(&value)) return std::to_string(*u32);
  if (const auto* i32 = std::get_if<std::int32_t>(&value)) return std::to_string(*i32);
  if (const auto* i64 = std::get_if<std::int64_t>(&value)) return std::to_string(*i64);
  if (const auto* real = std::get_if<double>(&value)) return shortest_decimal(*real);
  if (const auto* on = std::get_if<bool>(&value)) return std::string(*on ? "true" : "false");
  return std::nullopt;
}

// The setting's value as TOML: an array for an argument that takes several.
std::optional<std::string> toml_of(const Setting& setting) {
  // No result means either that there is no value or that a value has no TOML form;
  // settings_text() checks `values` itself to tell the two apart.
  if (setting.values.empty()) return std::nullopt;
  if (!setting.arg->is_repeatable()) return toml_value(setting.values.front());
  std::string out = "[";
  for (const Value& value : setting.values) {
    const std::optional<std::string> item = toml_value(value);
    // One item without a TOML form gives up the whole array, so a shortened list is never shown as
    // the full one.
    if (!item) return std::nullopt;
    // The opening bracket is one character, so a longer text already holds an item and needs a
    // comma: "a" and "b" give ["a", "b"].
    if (out.size() > 1) out += ", ";
    out += *item;
  }
  return out + "]";
}

std::string key_of(const Setting& setting) {
  std::string key;
  for (std::string_view name : setting.path) {
    key += name;
    key += '.';
  }
  // An argument without a long name is shown by its id, after the subcommands' names: path `get`
  // and long name `retries` give `get.retries`.
  key += setting.arg->long_name.empty() ? setting.arg->id : setting.arg->long_name;
  return key;
}

// Appends the variable's name for an environment value, and the place whenever the matches
// recorded one.
std::string source_text(const Setting& setting) {
  std::string text(to_string(setting.source));
  if (setting.source == ValueSource::EnvironmentVariable) text += " (" + std::string(setting.arg->env) + ")";
  if (setting.place) text += " (" + *setting.place + ")";
  return text;
}

void write_json_value(JsonWriter& out, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    out.string(*text);
  } else if (const auto* path = std::get_if<std::filesystem::path>(&value)) {
    out.string(path_text(*path));
  } else if (const auto* u64 = std::get_if<std::uint64_t>(&value)) {
    out.number(*u64);
  } else if (const auto* u32 = std::get_if<std::uint32_t>(&value)) {
    out.number(*u32);
  } else if (const auto* i32 = std::get_if<std::int32_t>(&value)) {
    out.signed_number(*i32);
  } else if (const auto* i64 = std::get_if<std::int64_t>(&value)) {
    out.signed_number(*i64);
  } else if (const auto* real = std::get_if<double>(&value)) {
    out.real_number(*real);
  } else if (const auto* on = std::get_if<bool>(&value)) {
    out.boolean(*on);
  } else {
    // A value of a tool's own type has no JSON form here and becomes null, where the text form
    // shows "<custom>".
    out.null();
  }
}

// Whether a config file may hold it, as the config reader decides.
bool writable(const Command& root, const Arg& arg) {
  const ConfigFiles* files = root.config_files();
  // Refused before the config files' own rule is asked, since toml_value() has no text for such a
  // value.
  if (arg.kind == ValueKind::Custom) return false;
  return files != nullptr ? files->may_set(arg) : ConfigFiles{}.may_set(arg);
}

}  // namespace

std::string settings_text(const Command& root, Matches& matches) {
  std::string out;
  for (const Setting& setting : settings_of(root, matches)) {
    const std::optional<std::string> value = toml_of(setting);
    out += key_of(setting) + " = " +
           (setting.values.empty() ? std::string("(none)") : value.value_or(std::string("<custom>"))) + "  # " +
           source_text(setting) + "\n";
  }
  return out;
}

std::string settings_json(const Command& root, Matches& matches) {
  JsonWriter out;
  out.begin_object().key("settings").begin_array();
  for (const Setting& setting : settings_of(root, matches)) {
    out.begin_object().key("command").begin_array();
    for (std::string_view name : setting.path) out.string(name);
    out.end_array().key("id").string(setting.arg->id).key("value");
    // No value is null even for a repeatable argument, not an empty array.
    if (setting.values.empty()) {
      out.null();
    } else if (setting.arg->is_repeatable()) {
      out.begin_array();
      for (const Value& value : setting.values) write_json_value(out, value);
      out.end_array();
    } else {
      write_json_value(out, setting.values.front());
    }
    out.key("source").string(to_string(setting.source));
    // "variable" and "place" are written for every setting, null when they do not apply, so all
    // the objects have the same keys.
    out.key("variable");
    if (setting.source == ValueSource::EnvironmentVariable) {
      out.string(setting.arg->env);
    } else {
      out.null();
    }
    out.key("place");
    if (setting.place) {
      out.string(*setting.place);
    } else {
      out.null();
    }
    out.end_object();
  }
  out.end_array().end_object();
  return out.take();
}

std::string settings_config_file(const Command& root, Matches& matches, bool all) {
  // Root settings are gathered apart and put first: in TOML a key after a table header belongs to
  // that table.
  std::string top;
  std::string tables;
  std::vector<std::string_view> open;  // the table the last line went in
  bool any_table = false;
  for (const Setting& setting : settings_of(root, matches)) {
    if (!writable(root, *setting.arg)) continue;
    if (!all && (setting.source == ValueSource::Default || setting.source == ValueSource::None)) continue;
    const std::optional<std::string> value = toml_of(setting);
    // TOML has no null, so a setting without a value is left out even when `all` is true.
    if (!value) continue;
    const std::string line = std::string(setting.arg->long_name) + " = " + *value + "\n";
    if (setting.path.empty()) {
      top += line;
      continue;
    }
    // A header is written only when the path changes: `remote` then `add` gives [remote.add], and
    // the settings that follow with the same path go under it.
    if (!any_table || open != setting.path) {
      tables += "\n[";
      for (std::size_t i = 0; i < setting.path.size(); ++i) {
        if (i > 0) tables += '.';
        tables += setting.path[i];
      }
      tables += "]\n";
      open = setting.path;
      any_table = true;
    }
    tables += line;
  }
  return top + tables;
}

}  // namespace cli
