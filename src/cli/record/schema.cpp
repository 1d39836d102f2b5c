/*
 * Writes a JSON Schema in one pass through a JsonWriter, walking the tables of fields, records and
 * groups. root_schema writes the root object and opens `$defs`; from there group_defs and
 * record_defs call each other down the subcommand tree, adding their definitions side by side. The
 * path prefix handed down builds both the definition keys and the `$ref` strings, so the two must
 * keep using the same helpers.
 */
#include "cli/record/schema.hpp"

#include <cstdint>
#include <string>

#include "cli/base/json/json_writer.hpp"
#include "cli/parse/values/matches.hpp"

namespace cli::record::detail {

namespace {
// No dot at the root: "" and "live" give "live"; "live" and "start" give "live.start".
std::string joined_path(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
}
std::string group_key(std::string_view prefix) { return joined_path(prefix, "commands"); }

// The properties of one field: its value and, for bytes, its _hex sibling.
// `path` is the record's, under which its group is defined.
void field_properties(JsonWriter& out, const FieldSlot& field, std::string_view path) {
  out.key(field.id).begin_object();
  if (!field.help.empty()) out.key("description").string(field.help);
  // A slot without a schema function is the group field. At path "live" it refers to
  // "live.commands", the key group_defs writes for the same prefix.
  if (field.ops->schema == nullptr) {
    // An optional group is empty only before the parse entry refuses it.
    out.key("$ref").string("#/$defs/" + group_key(path));
    out.end_object();
    return;
  }
  field.ops->schema(out, *field.arg);
  out.end_object();
  // Declared because the enclosing object refuses additional properties, but left out of
  // `required`, since it is present only for some values.
  if (field.ops->hex_schema != nullptr) {
    out.key(std::string(field.id) + "_hex").begin_object();
    out.key("description").string("Every byte of the value in lowercase hex, present when it is not valid UTF-8");
    field.ops->hex_schema(out);
    out.end_object();
  }
  if (field.ops->sourced) {
    out.key(std::string(field.id) + "_source").begin_object();
    out.key("description").string("Where the value came from");
    // Every source the engine names, so that one added there shows here.
    out.key("enum").begin_array();
    // Stops at the first number without a name, so the sources must be numbered from 0 without
    // gaps.
    for (std::uint8_t source = 0; to_string(static_cast<ValueSource>(source)) != "?"; ++source) {
      out.string(to_string(static_cast<ValueSource>(source)));
    }
    out.end_array().end_object();
  }
}

// `"required"`: every field.
void required_fields(JsonWriter& out, std::span<const FieldSlot> fields) {
  out.key("required").begin_array();
  for (const FieldSlot& field : fields) {
    out.string(field.id);
    if (field.ops->sourced) out.string(std::string(field.id) + "_source");
  }
  out.end_array();
}

// `"properties"`: the schema of every field.
void field_properties_object(JsonWriter& out, std::span<const FieldSlot> fields, std::string_view path) {
  out.key("properties").begin_object();
  for (const FieldSlot& field : fields) field_properties(out, field, path);
  out.end_object();
}

void group_defs(JsonWriter& out, const GroupNode& group, std::string_view prefix);

// {"Variant": {fields}}, under $defs by its path; then the definitions of its group.
void record_defs(JsonWriter& out, const RecordNode& record, std::string_view prefix) {
  const SubcommandInfo& info = *record.info;
  // The path uses the subcommand's name ("pulse-wait"), while the property inside uses the variant
  // ("PulseWait").
  const std::string path = joined_path(prefix, info.name);
  out.key(path).begin_object();
  out.key("description").string(info.about);
  out.key("type").string("object");
  out.key("required").begin_array().string(info.variant).end_array();
  out.key("additionalProperties").boolean(false);
  out.key("properties").begin_object().key(info.variant).begin_object();
  out.key("type").string("object").key("additionalProperties").boolean(false);
  required_fields(out, record.fields);
  field_properties_object(out, record.fields, path);
  // Closes the variant's object, `properties` and the definition, so that the group's definitions
  // land beside this one in `$defs`.
  out.end_object().end_object().end_object();
  if (record.group != nullptr) group_defs(out, *record.group, path);
}

void group_defs(JsonWriter& out, const GroupNode& group, std::string_view prefix) {
  out.key(group_key(prefix)).begin_object().key("oneOf").begin_array();
  for (const RecordNode& record : group.records) {
    out.begin_object().key("$ref").string("#/$defs/" + joined_path(prefix, record.info->name)).end_object();
  }
  out.end_array().end_object();
  // Only after the `oneOf` is closed: the writer streams, and these are further keys of `$defs`.
  for (const RecordNode& record : group.records) record_defs(out, record, prefix);
}
}  // namespace

std::string root_schema(const SchemaText& text, std::span<const FieldSlot> fields, const GroupNode* group) {
  JsonWriter out;
  out.begin_object();
  out.key("$schema").string("https://json-schema.org/draft/2020-12/schema");
  out.key("$id").string(text.id);
  out.key("title").string(text.title);
  out.key("description").string(text.description);
  out.key("type").string("object");
  required_fields(out, fields);
  out.key("additionalProperties").boolean(false);
  // The empty path matches the empty prefix given to group_defs below: both yield "commands".
  field_properties_object(out, fields, "");
  out.key("$defs").begin_object();
  if (group != nullptr) group_defs(out, *group, "");
  out.end_object();
  out.end_object();
  return out.take();
}

}  // namespace cli::record::detail
