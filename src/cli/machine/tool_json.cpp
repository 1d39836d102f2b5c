/*
 * Turns a command tree into a JSON list of tools with parameter schemas, and turns a JSON call of
 * such a tool back into an argument vector. Both directions start from tools_of(), so the names
 * that tools_json() writes are the names to_argv() looks up. The schema functions write into one
 * shared JsonWriter and must leave its objects and arrays balanced. to_argv() first checks the
 * shape of the call, then finds the tool, then converts each argument with value_word(). Tools
 * hold pointers into the tree, so the tree has to outlive them.
 */
#include "cli/machine/tool_json.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "cli/declare/built_in_entries.hpp"
#include "cli/json/json_writer.hpp"
#include "cli/machine/value_json.hpp"
#include "cli/text/escape.hpp"

namespace cli {
namespace {

// Walks the tree depth first, with `path` as the stack of words from below the root to the current
// command. Only commands without subcommands become tools; a group adds just its word to the names
// beneath it.
void collect_tools(const Command& command, std::vector<std::string_view>& path, std::vector<Tool>& tools) {
  for (const Command& sub : command.subcommands()) {
    // Skipping a hidden command also leaves out everything under it.
    if (sub.is_hidden() || sub.name() == built_in::help_subcommand) continue;
    path.push_back(sub.name());
    if (sub.has_subcommands()) {
      collect_tools(sub, path, tools);
    } else {
      // The path "live", "start" becomes the name "live_start".
      std::string name;
      for (std::string_view word : path) {
        if (!name.empty()) name += '_';
        name += word;
      }
      tools.push_back({std::move(name), path, &sub});
    }
    // Undoes the push above, so that the next sibling starts from the parent's path.
    path.pop_back();
  }
}

// The bounds follow from the type: for std::uint32_t the maximum is 4294967295.
template <class T>
void integer_range(JsonWriter& out) {
  out.key("minimum").number(0).key("maximum").number(std::numeric_limits<T>::max());
}

// A flag without a declared default is documented as false, since leaving it out means just that.
// Other parameters without one get no "default" key.
void default_value(JsonWriter& out, const Arg& arg) {
  if (!arg.default_value) {
    if (arg.is_flag()) out.key("default").boolean(false);
    return;
  }
  if (detail::write_number_default(out, arg)) return;
  out.key("default");
  std::uint64_t number = 0;
  const std::string_view text = *arg.default_value;
  const bool integer = arg.kind == ValueKind::U64 || arg.kind == ValueKind::U32;
  // Text counts as a number only if the digits reach its end: "30" is written as 30, but "30s"
  // stays a string.
  if (integer && std::from_chars(text.data(), text.data() + text.size(), number).ptr == text.data() + text.size()) {
    out.number(number);
  } else {
    out.string(text);
  }
}

void parameter_schema(JsonWriter& out, const Arg& arg) {
  out.key(arg.id).begin_object();
  if (!arg.help.empty()) out.key("description").string(arg.help);
  // Tested before the kind, because a trailing parameter takes a list of words whatever its kind
  // is.
  if (arg.trailing) {
    out.key("type").string("array").key("items").begin_object().key("type").string("string").end_object();
    if (arg.required) out.key("minItems").number(1);
  } else if (!detail::write_value_schema(out, arg)) {
    // Reached only for arguments that write_value_schema() did not handle.
    switch (arg.kind) {
      case ValueKind::Text:
      case ValueKind::Path: out.key("type").string("string"); break;
      case ValueKind::U64:
        out.key("type").string("integer");
        integer_range<std::uint64_t>(out);
        break;
      case ValueKind::U32:
        out.key("type").string("integer");
        integer_range<std::uint32_t>(out);
        break;
      case ValueKind::Flag: out.key("type").string("boolean"); break;
      case ValueKind::I32:
      case ValueKind::I64:
      case ValueKind::F64:
      case ValueKind::Custom: break;  // written by write_value_schema
    }
  }
  default_value(out, arg);
  out.end_object();
}

// What a parameter holds when it counts as given: a flag true, anything else not null
// (a false flag and a null value are left out of the command line).
void given_schema(JsonWriter& out, const Arg& arg) {
  out.key(arg.id).begin_object();
  if (arg.is_flag()) {
    out.key("const").boolean(true);
  } else {
    out.key("not").begin_object().key("type").string("null").end_object();
  }
  out.end_object();
}

// The path is written as an array beside the joined name, so a reader need not split the name at
// underscores, which a command word may contain itself.
void write_tool(JsonWriter& out, const Tool& tool) {
  const Command& command = *tool.command;
  out.begin_object().key("name").string(tool.name).key("description").string(command.about());
  out.key("command").begin_array();
  for (std::string_view word : tool.path) out.string(word);
  out.end_array();
  out.key("parameters").begin_object().key("type").string("object").key("additionalProperties").boolean(false);
  out.key("properties").begin_object();
  for (const Arg& arg : command.args()) parameter_schema(out, arg);
  out.end_object();
  out.key("required").begin_array();
  for (const Arg& arg : command.args()) {
    if (arg.required) out.string(arg.id);
  }
  out.end_array();
  // Looks ahead so that "allOf" is written only for a command that declares a conflict.
  bool any_conflict = false;
  for (const Arg& arg : command.args()) any_conflict = any_conflict || !arg.conflicts.empty();
  if (any_conflict) {
    out.key("allOf").begin_array();
    for (const Arg& arg : command.args()) {
      for (std::string_view other : arg.conflicts) {
        const Arg* other_arg = command.find_arg(other);
        // A conflict that names no argument of this command gets no rule.
        if (other_arg == nullptr) continue;
        // Each rule forbids both parameters being present and counting as given. With conflicting
        // flags a and b, {"a":true,"b":true} is rejected, but {"a":true,"b":false} passes: b fails
        // its const true, so the inner schema does not match and "not" holds.
        out.begin_object().key("not").begin_object().key("required").begin_array().string(arg.id).string(other);
        out.end_array().key("properties").begin_object();
        given_schema(out, arg);
        given_schema(out, *other_arg);
        out.end_object().end_object().end_object();
      }
    }
    out.end_array();
  }
  out.end_object().end_object();
}

// The words a parameter's value stands for, or why it cannot stand for any.
Result<std::optional<std::string>, std::string> value_word(const Arg& arg, const JsonValue& value) {
  const auto wrong = [&](std::string_view wanted) -> Result<std::optional<std::string>, std::string> {
    return Unexpected("the parameter " + cli::quoted(arg.id) + " takes " + std::string(wanted) + ", not " +
                      std::string(to_string(value.type)));
  };
  // An empty optional means "not given", which differs both from an error and from an empty
  // string, a real value. Null means this for every kind.
  if (value.type == JsonValue::Type::Null) return std::optional<std::string>{};
  switch (arg.kind) {
    case ValueKind::Text:
    case ValueKind::Path:
      if (value.type != JsonValue::Type::String) return wrong("a string");
      return std::optional(value.text);
    case ValueKind::U64:
    case ValueKind::U32: {
      // Works on the literal as written, so large numbers lose no precision. "-1", "1.5" and "1e3"
      // are refused; the range is not checked here.
      const bool digits = value.type == JsonValue::Type::Number && !value.text.empty() &&
                          value.text.find_first_not_of("0123456789") == std::string::npos;
      if (!digits) return wrong("a whole number from 0");
      return std::optional(value.text);
    }
    case ValueKind::Flag:
      if (value.type != JsonValue::Type::Boolean) return wrong("a boolean");
      // For a flag only the presence of a word matters: true gives an empty one, false none, and
      // to_argv() then writes the bare name or nothing.
      return value.boolean ? std::optional(std::string()) : std::optional<std::string>{};
    case ValueKind::I32:
    case ValueKind::I64: {
      // Drops one leading minus before the digit check, so "-5" is tested as "5" but returned
      // whole.
      const std::string_view digits = std::string_view(value.text).substr(value.text.starts_with('-') ? 1 : 0);
      const bool whole = value.type == JsonValue::Type::Number && !digits.empty() &&
                         digits.find_first_not_of("0123456789") == std::string_view::npos;
      if (!whole) return wrong("a whole number");
      return std::optional(value.text);
    }
    case ValueKind::F64:
      if (value.type != JsonValue::Type::Number) return wrong("a number");
      return std::optional(value.text);
    case ValueKind::Custom:
      if (value.type != JsonValue::Type::String) return wrong("a string");
      return std::optional(value.text);
  }
  return wrong("a value");
}

}  // namespace

// Tools come in declaration order. The root itself is never one, so a root without subcommands
// yields an empty list.
std::vector<Tool> tools_of(const Command& root) {
  std::vector<Tool> tools;
  std::vector<std::string_view> path;
  collect_tools(root, path, tools);
  return tools;
}

std::string tools_json(const Command& root) {
  JsonWriter out;
  out.begin_object().key("tools").begin_array();
  for (const Tool& tool : tools_of(root)) write_tool(out, tool);
  out.end_array().end_object();
  return out.take();
}

// Builds the vector as program, subcommand words, options, then "--" and the positionals. If port
// is an option and file a positional, calling live_start with port 80 and file "-x" gives:
// program, live, start, --port=80, --, -x. Whether required parameters are present is not checked
// here.
Result<std::vector<std::string>, std::string> to_argv(const Command& root, std::string_view program,
                                                      const JsonValue& call) {
  if (call.type != JsonValue::Type::Object) return Unexpected(std::string("a call is a JSON object"));
  // Unknown members are refused rather than ignored, so a misspelt "arguments" cannot run the tool
  // without its arguments.
  for (const auto& [name, value] : call.members) {
    if (name != "tool" && name != "arguments") return Unexpected("a call has no member " + cli::quoted(name));
  }
  const JsonValue* tool_name = call.find("tool");
  if (tool_name == nullptr || tool_name->type != JsonValue::Type::String) {
    return Unexpected(std::string("a call names its tool in the string member \"tool\""));
  }
  const JsonValue* arguments = call.find("arguments");
  if (arguments != nullptr && arguments->type != JsonValue::Type::Object) {
    return Unexpected(std::string("the member \"arguments\" of a call is an object"));
  }
  const std::vector<Tool> tools = tools_of(root);
  // Points into `tools`, which therefore must stay alive and unchanged until the end.
  const Tool* tool = nullptr;
  for (const Tool& candidate : tools) {
    if (candidate.name == tool_name->text) tool = &candidate;
  }
  if (tool == nullptr) return Unexpected("there is no tool " + cli::quoted(tool_name->text));
  const Command& command = *tool->command;
  // A default JsonValue is null, so a parameter left out is treated just like one given as null.
  // It is a local because given() returns a reference to it.
  const JsonValue none;
  if (arguments != nullptr) {
    // The loop below visits only declared arguments, so an unknown parameter would go unnoticed
    // without this check.
    for (const auto& [id, value] : arguments->members) {
      if (command.find_arg(id) == nullptr) {
        return Unexpected("the tool " + cli::quoted(tool->name) + " has no parameter " + cli::quoted(id));
      }
    }
  }
  auto given = [&](const Arg& arg) -> const JsonValue& {
    const JsonValue* value = arguments != nullptr ? arguments->find(arg.id) : nullptr;
    return value != nullptr ? *value : none;
  };

  std::vector<std::string> argv{std::string(program)};
  argv.insert(argv.end(), tool->path.begin(), tool->path.end());
  std::vector<std::string> positionals;
  std::optional<std::string_view> skipped;  // an optional positional left out
  for (const Arg& arg : command.args()) {
    const JsonValue& value = given(arg);
    if (arg.trailing) {
      if (value.type == JsonValue::Type::Null) continue;
      if (value.type != JsonValue::Type::Array) {
        return Unexpected("the parameter " + cli::quoted(arg.id) + " takes an array of strings, not " +
                          std::string(to_string(value.type)));
      }
      // An empty array adds no words, so it is allowed even after a skipped positional.
      if (skipped && !value.items.empty()) {
        return Unexpected("the parameter " + cli::quoted(arg.id) + " cannot be given without " + cli::quoted(*skipped));
      }
      for (const JsonValue& item : value.items) {
        if (item.type != JsonValue::Type::String) {
          return Unexpected("the parameter " + cli::quoted(arg.id) + " takes an array of strings, not of " +
                            std::string(to_string(item.type)));
        }
        positionals.push_back(item.text);
      }
      continue;
    }
    Result<std::optional<std::string>, std::string> word = value_word(arg, value);
    if (!word) return Unexpected(std::move(word).error());
    // Options go straight into argv while positionals are held back, so every option precedes the
    // "--" whatever the declaration order.
    if (!arg.is_positional()) {
      if (!*word) continue;
      const std::string name =
          arg.long_name.empty() ? "-" + std::string(1, arg.short_name) : "--" + std::string(arg.long_name);
      // "-c=VALUE" as "--name=VALUE": with the '=' the value is read whole,
      // an empty one or one that itself starts with '=' included.
      argv.push_back(arg.is_flag() ? name : name + "=" + **word);
      continue;
    }
    if (!*word) {
      // Only the first gap is kept, as the name for the error message.
      if (!skipped) skipped = arg.id;
      continue;
    }
    // Positionals are matched by place: given only the second of two, its word would land in the
    // first one's slot.
    if (skipped)
      return Unexpected("the parameter " + cli::quoted(arg.id) + " cannot be given without " + cli::quoted(*skipped));
    positionals.push_back(std::move(**word));
  }
  // After "--" a word such as "-5" or "--help" is read as a value, not as an option.
  if (!positionals.empty()) {
    argv.emplace_back("--");
    argv.insert(argv.end(), positionals.begin(), positionals.end());
  }
  return argv;
}

}  // namespace cli
