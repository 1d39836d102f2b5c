/*
 * Walks the command tree and appends one JSON Schema document to a single JsonWriter. The root
 * call opens the document, then the table writer describes one command's settings and calls itself
 * for each subcommand that is not hidden. Every helper writes at the place its caller has reached,
 * so keys, begins and ends must stay paired across the calls.
 */
#include "cli/serve/settings/config_schema.hpp"

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/bound_json.hpp"

namespace cli {
namespace {

// A root without config files is judged by a default ConfigFiles, so its schema can still be
// generated.
bool settable(const Command& root, const Arg& arg) {
  const ConfigFiles* files = root.config_files();
  return files != nullptr ? files->may_set(arg) : ConfigFiles{}.may_set(arg);
}

bool is_whole(ValueKind kind) {
  return kind == ValueKind::U64 || kind == ValueKind::U32 || kind == ValueKind::I32 || kind == ValueKind::I64;
}

void write_bound(JsonWriter& out, std::string_view key, const Bound& bound) {
  // An absent bound writes nothing, which leaves that side of the range open in the schema.
  if (!bound.present) return;
  out.key(key);
  if (bound.floating) {
    out.real_number(bound.real());
  } else if (bound.negative) {
    // Sign and magnitude are held apart: a magnitude of 5 with the negative flag goes out as the
    // raw number -5.
    out.raw("-" + std::to_string(bound.magnitude()));
  } else {
    out.number(bound.magnitude());
  }
}

// One value of `arg`, as a file may spell it.
void value_schema(JsonWriter& out, const Arg& arg) {
  out.begin_object();
  // Choices are looked at first: when there are some, neither the kind nor the range adds anything
  // to the schema.
  if (!arg.choices.empty()) {
    out.key("enum").begin_array();
    for (const Choice& choice : arg.choices) out.string(choice.value);
    out.end_array();
  } else if (is_whole(arg.kind) || arg.kind == ValueKind::F64) {
    const bool whole = is_whole(arg.kind);
    // A whole number within its kind as well as its range: the reader refuses the others.
    const NumberRange range = whole ? whole_reach(arg.range, limits_of(arg.kind)) : arg.range;
    out.key("type").string(whole ? "integer" : "number");
    write_bound(out, "minimum", range.min);
    write_bound(out, "maximum", range.max);
  } else {
    out.key("type").string("string");
  }
  out.end_object();
}

void write_setting(JsonWriter& out, const Command& command, const Arg& arg) {
  out.key(arg.long_name).begin_object();
  if (!arg.help.empty()) out.key("description").string(arg.help);
  if (find_deprecation(command.deprecations(), DeprecatedKind::Argument, arg.id) != nullptr) {
    out.key("deprecated").boolean(true);
  }
  if (arg.is_flag()) {
    out.key("type").string("boolean");
  } else if (arg.repeat == Repeat::Count) {
    out.key("type").string("integer").key("minimum").number(0);
  } else if (arg.is_repeatable()) {
    out.key("type").string("array").key("items");
    value_schema(out, arg);
  } else {
    // value_schema() writes a whole object of its own, which cannot be merged into the one already
    // open here; a one-element allOf holds it beside the description.
    out.key("allOf").begin_array();
    value_schema(out, arg);
    out.end_array();
  }
  out.end_object();
}

// Fills an object that the caller has opened and will close, so the root can put "$schema" and the
// title, and a subcommand its description, in front.
void write_table(JsonWriter& out, const Command& root, const Command& command) {
  out.key("type").string("object").key("additionalProperties").boolean(false);
  out.key("properties").begin_object();
  for (const Arg& arg : command.args()) {
    if (settable(root, arg)) write_setting(out, command, arg);
  }
  for (const Command& sub : command.subcommands()) {
    if (sub.is_hidden()) continue;
    out.key(sub.name()).begin_object();
    if (!sub.about().empty()) out.key("description").string(sub.about());
    write_table(out, root, sub);
    out.end_object();
  }
  out.end_object();
}

}  // namespace

std::string config_schema(const Command& root) {
  JsonWriter out;
  out.begin_object().key("$schema").string("https://json-schema.org/draft/2020-12/schema");
  out.key("title").string(std::string(root.name()) + " config file");
  write_table(out, root, root);
  out.end_object();
  return out.take();
}

}  // namespace cli
