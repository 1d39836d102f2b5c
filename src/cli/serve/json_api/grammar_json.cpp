/*
 * Walks a command tree depth first and writes one JSON object per command through a single
 * JsonWriter. grammar_json() copies the path and starts the recursion in write_command(), which
 * describes the command's arguments, groups and built-in entries, then calls itself for its
 * visible subcommands. The writer and the path vector are shared by the whole walk, so a step has
 * to close what it opens and pop what it pushes. Some members are written even when they have no
 * value, as null or an empty array, while others appear only when declared. visible_subcommand()
 * stands apart from the writing and finds a command by its words.
 */
#include "cli/serve/json_api/grammar_json.hpp"

#include <optional>
#include <vector>

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/serve/json_api/value_json.hpp"

namespace cli {
namespace {

// The key is written either way, so a reader finds the member even when there is no text. An empty
// string that is present stays "" and does not become null.
void optional_string(JsonWriter& out, std::string_view name, std::optional<std::string_view> text) {
  out.key(name);
  if (text) {
    out.string(*text);
  } else {
    out.null();
  }
}

void string_list(JsonWriter& out, std::string_view name, std::span<const std::string_view> ids) {
  out.key(name).begin_array();
  for (std::string_view id : ids) out.string(id);
  out.end_array();
}

std::string_view repeat_name(Repeat repeat) {
  switch (repeat) {
    case Repeat::Refuse: return "refuse";
    case Repeat::Count: return "count";
    case Repeat::Collect: return "collect";
    case Repeat::LastWins: return "last_wins";
  }
  // Reached only by a value outside the four cases; the switch has no default.
  return "refuse";
}

// The members only some grammars declare, each written only when declared,
// so that a grammar declaring none is described as before.
void write_declared_extras(JsonWriter& out, const Arg& arg) {
  if (arg.repeat != Repeat::Refuse) out.key("repeat").string(repeat_name(arg.repeat));
  // The view covers the one char stored in `arg`, which has no NUL after it, so its length must be
  // given.
  if (arg.delimiter != '\0') out.key("delimiter").string(std::string_view(&arg.delimiter, 1));
  if (arg.list) out.key("list").boolean(true);
  if (arg.global) out.key("global").boolean(true);
  if (!arg.negation.empty()) out.key("negation").string(arg.negation);
  if (!arg.env.empty()) out.key("env").string(arg.env);
  if (!arg.needs.empty()) string_list(out, "needs", arg.needs);
  if (!arg.required_unless.empty()) string_list(out, "required_unless", arg.required_unless);
  if (!arg.defaults_if.empty()) {
    out.key("defaults_if").begin_array();
    for (const ConditionalDefault& rule : arg.defaults_if) {
      out.begin_object().key("other").string(rule.other);
      optional_string(out, "when", rule.when);
      out.key("value").string(rule.value).end_object();
    }
    out.end_array();
  }
  if (!arg.heading.empty()) out.key("heading").string(arg.heading);
}

// What `deprecations` (its command's) mark of `arg`: the argument itself, some of its values.
[[gnu::cold]] void write_deprecations(JsonWriter& out, const Arg& arg, std::span<const Deprecation> deprecations) {
  if (find_deprecation(deprecations, DeprecatedKind::Argument, arg.id) != nullptr) out.key("deprecated").boolean(true);
  bool any_value = false;
  for (const Deprecation& entry : deprecations) {
    // For a possible value, `name` holds the id of the argument and `value` the deprecated value
    // itself.
    if (entry.kind != DeprecatedKind::PossibleValue || entry.name != arg.id) continue;
    // The array is opened at the first match, so an argument without deprecated values gets no
    // such key and nothing to close.
    if (!any_value) out.key("deprecated_values").begin_array();
    any_value = true;
    out.string(entry.value);
  }
  if (any_value) out.end_array();
}

void write_argument(JsonWriter& out, const Arg& arg, std::optional<std::size_t> positional_index,
                    std::span<const Deprecation> deprecations) {
  out.begin_object().key("id").string(arg.id);
  // An empty long name means none and becomes null, unlike the default below, where an empty
  // string is a value of its own.
  optional_string(out, "long", arg.long_name.empty() ? std::nullopt : std::optional(arg.long_name));
  optional_string(out, "short",
                  arg.short_name == '\0' ? std::nullopt : std::optional(std::string_view(&arg.short_name, 1)));
  out.key("positional_index");
  if (positional_index) {
    out.number(*positional_index);
  } else {
    out.null();
  }
  out.key("kind").string(to_string(arg.kind));
  detail::write_value_rules(out, arg);
  optional_string(out, "value_name", arg.takes_no_value() ? std::nullopt : std::optional(arg.value_name));
  optional_string(out, "default", arg.default_value);
  out.key("required").boolean(arg.required);
  out.key("repeatable").boolean(arg.is_repeatable());
  out.key("trailing").boolean(arg.trailing);
  out.key("conflicts").begin_array();
  for (std::string_view id : arg.conflicts) out.string(id);
  out.end_array();
  out.key("help").string(arg.help);
  write_declared_extras(out, arg);
  if (!deprecations.empty()) write_deprecations(out, arg, deprecations);
  out.end_object();
}

// `path` must already end with this command's own name. `depth` decides what is written for the
// root alone, and which built-in entries apply.
void write_command(JsonWriter& out, const Command& command, std::vector<std::string_view>& path, std::size_t depth) {
  out.begin_object().key("name").string(command.name());
  out.key("path").begin_array();
  for (std::string_view word : path) out.string(word);
  out.end_array();
  out.key("about").string(command.about());
  if (!command.long_about().empty()) out.key("long_about").string(command.long_about());
  if (!command.after_help().empty()) out.key("after_help").string(command.after_help());
  // Below the root the version is null, even for a command that declares one.
  optional_string(out, "version", depth == 0 ? command.version() : std::nullopt);
  // That they exist, not what they take: programs found on PATH when run.
  if (depth == 0 && command.external_subcommands() != nullptr) out.key("external_subcommands").boolean(true);
  out.key("arguments").begin_array();
  std::size_t positionals = 0;
  for (const Arg& arg : command.args()) {
    // The counter moves only for positionals: a positional, an option and another positional get
    // 0, null and 1.
    write_argument(out, arg, arg.is_positional() ? std::optional(positionals++) : std::nullopt, command.deprecations());
  }
  out.end_array();
  bool any_alias = false;
  for (const Deprecation& entry : command.deprecations()) {
    if (entry.kind != DeprecatedKind::Alias) continue;
    if (!any_alias) out.key("deprecated_aliases").begin_array();
    any_alias = true;
    out.string(entry.name);
  }
  if (any_alias) out.end_array();
  out.key("groups").begin_array();
  for (const ArgGroup& group : command.groups()) {
    out.begin_object().key("id").string(group.id).key("members").begin_array();
    for (std::string_view member : group.members) out.string(member);
    out.end_array().key("multiple").boolean(group.multiple).key("required").boolean(group.required).end_object();
  }
  out.end_array();

  const BuiltInEntries entries = built_in_entries(command, depth);
  auto option = [&](std::string_view name, bool present, std::string_view long_name, char short_name,
                    std::string_view help) {
    out.key(name);
    // An entry the command lacks keeps its key, with null as its value.
    if (!present) {
      out.null();
      return;
    }
    out.begin_object().key("long").string(long_name).key("short").string(std::string_view(&short_name, 1));
    out.key("help").string(help).end_object();
  };
  out.key("built_in").begin_object();
  option("help_option", entries.help_option, built_in::help_long, built_in::help_short, built_in::help_option_text);
  option("version_option", entries.version_option, built_in::version_long, built_in::version_short,
         built_in::version_text);
  out.key("help_subcommand");
  if (entries.help_subcommand) {
    out.begin_object().key("name").string(built_in::help_subcommand);
    out.key("about").string(built_in::help_subcommand_text).end_object();
  } else {
    out.null();
  }
  out.end_object();

  out.key("subcommands").begin_array();
  for (const Command& sub : command.subcommands()) {
    // Skipping a hidden command drops its whole subtree, including children not hidden themselves.
    if (sub.is_hidden()) continue;
    path.push_back(sub.name());
    write_command(out, sub, path, depth + 1);
    // Restores the parent's path, so that after "vorn live start" the next sibling starts again
    // from "vorn live".
    path.pop_back();
  }
  out.end_array();
  out.end_object();
}

}  // namespace

std::string grammar_json(const Command& command, std::span<const std::string_view> path, std::size_t depth) {
  JsonWriter out;
  // A copy, since the walk pushes and pops names while the caller's span is read-only. `depth` is
  // taken as given: "vorn live start" goes with 2.
  std::vector<std::string_view> words(path.begin(), path.end());
  write_command(out, command, words, depth);
  return out.take();
}

// `words` leave out the program name, and with none the result is `root` itself. Names must match
// exactly, and a hidden command anywhere on the way gives null. The pointer is not the caller's to
// free.
const Command* visible_subcommand(const Command& root, std::span<const std::string> words) {
  const Command* at = &root;
  for (const std::string& word : words) {
    const Command* next = nullptr;
    for (const Command& sub : at->subcommands()) {
      if (!sub.is_hidden() && sub.name() == word) next = &sub;
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return at;
}

}  // namespace cli
