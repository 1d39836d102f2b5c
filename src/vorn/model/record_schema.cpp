#include "vorn/model/record_schema.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/json/json_reader.hpp"
#include "cli/json/json_writer.hpp"
#include "cli/mcp/json_text.hpp"
#include "vorn/model/records.hpp"

namespace vorn {
namespace {

using cli::JsonWriter;

constexpr std::string_view hex_pattern = "^([0-9a-f]{2})+$";

// The schema of one value of a kind; `nullable` for an optional one.
void type_member(JsonWriter& out, std::string_view type, bool nullable) {
  out.key("type");
  if (nullable) {
    out.begin_array().string(type).string("null").end_array();
  } else {
    out.string(type);
  }
}

template <class T>
void integer_bounds(JsonWriter& out) {
  out.key("minimum").number(0).key("maximum").number(std::numeric_limits<T>::max());
}

void value_schema(JsonWriter& out, std::type_identity<std::string> /*kind*/, bool nullable) {
  type_member(out, "string", nullable);
}
void value_schema(JsonWriter& out, std::type_identity<std::filesystem::path> /*kind*/, bool nullable) {
  type_member(out, "string", nullable);
}
void value_schema(JsonWriter& out, std::type_identity<std::uint64_t> /*kind*/, bool nullable) {
  type_member(out, "integer", nullable);
  integer_bounds<std::uint64_t>(out);
}
void value_schema(JsonWriter& out, std::type_identity<std::uint32_t> /*kind*/, bool nullable) {
  type_member(out, "integer", nullable);
  integer_bounds<std::uint32_t>(out);
}
void value_schema(JsonWriter& out, std::type_identity<bool> /*kind*/, bool nullable) {
  type_member(out, "boolean", nullable);
}

template <class T>
concept HasSchema = requires(JsonWriter& out) {
  value_schema(out, std::type_identity<T>{}, false);
};
template <class... Kinds>
constexpr bool all_have_schema(std::type_identity<std::variant<Kinds...>> /*kinds*/) {
  return (HasSchema<Kinds> && ...);
}
static_assert(all_have_schema(std::type_identity<cli::Value>{}), "a value kind without a schema");

// Whether a value of the kind may carry bytes that are not UTF-8 (and so a _hex sibling).
template <class T>
constexpr bool holds_bytes = std::is_same_v<T, std::string> || std::is_same_v<T, std::filesystem::path>;

std::string joined(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
}

std::string group_key(std::string_view prefix) { return joined(prefix, "commands"); }

// The properties of one field: its value and, for bytes, its _hex sibling.
template <class T>
void field_properties(JsonWriter& out, std::string_view id, std::string_view help, std::string_view path) {
  out.key(id).begin_object();
  if (!help.empty()) out.key("description").string(help);
  bool bytes = false;
  if constexpr (vorn::Group<T>) {
    out.key("$ref").string("#/$defs/" + group_key(path));
  } else if constexpr (vorn::is_list_v<T>) {
    out.key("type").string("array").key("items").begin_object().key("type").string("string").end_object();
    bytes = true;
  } else {
    using Kind = typename vorn::FieldKind<T>::Value;
    value_schema(out, std::type_identity<Kind>{}, vorn::FieldKind<T>::optional);
    bytes = holds_bytes<Kind>;
  }
  out.end_object();
  if (!bytes) return;
  out.key(std::string(id) + "_hex").begin_object();
  out.key("description").string("Every byte of the value in lowercase hex, present when it is not valid UTF-8");
  if constexpr (vorn::is_list_v<T>) {
    out.key("type").string("array").key("items").begin_object();
    out.key("type").begin_array().string("string").string("null").end_array().key("pattern").string(hex_pattern);
    out.end_object();
  } else {
    out.key("type").string("string").key("pattern").string(hex_pattern);
  }
  out.end_object();
}

template <vorn::Group G>
void group_defs(JsonWriter& out, std::string_view prefix);

// {"Variant": {fields}}, under $defs by its path; then the definitions of its group.
template <vorn::Described Record>
void record_defs(JsonWriter& out, std::string_view prefix) {
  const std::string path = joined(prefix, Record::info.name);
  out.key(path).begin_object();
  out.key("description").string(Record::info.about);
  out.key("type").string("object");
  out.key("required").begin_array().string(Record::info.variant).end_array();
  out.key("additionalProperties").boolean(false);
  out.key("properties").begin_object().key(Record::info.variant).begin_object();
  out.key("type").string("object").key("additionalProperties").boolean(false);
  out.key("required").begin_array();
  std::apply([&](const auto&... field) { (out.string(field.id), ...); }, vorn::fields_of<Record>);
  out.end_array();
  out.key("properties").begin_object();
  std::apply(
      [&](const auto&... field) {
        (field_properties<typename vorn::field_value<std::decay_t<decltype(field)>>::type>(out, field.id, field.help,
                                                                                           path),
         ...);
      },
      vorn::fields_of<Record>);
  out.end_object().end_object().end_object().end_object();
  if constexpr (vorn::GroupEntry<Record>) group_defs<vorn::group_of_t<Record>>(out, path);
}

template <vorn::Group G>
void group_defs(JsonWriter& out, std::string_view prefix) {
  out.key(group_key(prefix)).begin_object().key("oneOf").begin_array();
  vorn::visit_records<typename G::Variant>([&]<class Record>(std::type_identity<Record> /*record*/) {
    out.begin_object().key("$ref").string("#/$defs/" + joined(prefix, Record::info.name)).end_object();
  });
  out.end_array().end_object();
  vorn::visit_records<typename G::Variant>(
      [&]<class Record>(std::type_identity<Record> /*record*/) { record_defs<Record>(out, prefix); });
}

}  // namespace

std::string record_schema() {
  JsonWriter out;
  out.begin_object();
  out.key("$schema").string("https://json-schema.org/draft/2020-12/schema");
  out.key("$id").string("https://vorn.invalid/schemas/record.schema.json");
  out.key("title").string("vorn record");
  out.key("description")
      .string(
          "What VORN_OUTPUT=json vorn prints after a command line that parses. Generated by vorn-gen "
          "record-schema from the record types; do not edit.");
  out.key("type").string("object");
  out.key("required").begin_array().string("command").end_array();
  out.key("additionalProperties").boolean(false);
  out.key("properties").begin_object().key("command").begin_object().key("$ref").string("#/$defs/commands");
  out.end_object().end_object();
  out.key("$defs").begin_object();
  group_defs<vorn::Commands>(out, "");
  out.end_object();
  out.end_object();
  return out.take();
}

namespace {

// Every "$ref" under `value` that names a definition, by the definition's key.
void referenced_defs(const cli::JsonValue& value, std::vector<std::string>& keys) {
  constexpr std::string_view prefix = "#/$defs/";
  for (const cli::JsonMember& member : value.members) {
    if (member.name == "$ref" && member.value.type == cli::JsonValue::Type::String &&
        member.value.text.starts_with(prefix)) {
      keys.push_back(member.value.text.substr(prefix.size()));
    }
    referenced_defs(member.value, keys);
  }
  for (const cli::JsonValue& item : value.items) referenced_defs(item, keys);
}

// Points each reference to `from` at `to` instead.
void redirect(cli::JsonValue& value, const std::string& from, const std::string& to) {
  for (cli::JsonMember& member : value.members) {
    if (member.name == "$ref" && member.value.text == from) member.value.text = to;
    redirect(member.value, from, to);
  }
  for (cli::JsonValue& item : value.items) redirect(item, from, to);
}

}  // namespace

std::optional<std::string> record_schema_of(std::span<const std::string_view> path) {
  if (path.empty()) return std::nullopt;
  // Read once: a server asks for the tools' schemas again in each session.
  static const cli::Result<cli::JsonValue, std::string> schema = cli::read_json(record_schema());
  const cli::JsonValue* all = schema ? schema->find("$defs") : nullptr;
  if (all == nullptr) return std::nullopt;
  // The definitions along the path ("live", "live.start"), each group narrowed to the next.
  std::vector<cli::JsonMember> defs;
  std::string key;
  for (std::size_t i = 0; i < path.size(); ++i) {
    key = joined(key, path[i]);
    const cli::JsonValue* def = all->find(key);
    if (def == nullptr) return std::nullopt;
    defs.push_back({key, *def});
    if (i + 1 < path.size()) {
      redirect(defs.back().value, "#/$defs/" + group_key(key), "#/$defs/" + joined(key, path[i + 1]));
    }
  }
  // And whatever those refer to, so that every reference resolves.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    std::vector<std::string> keys;
    referenced_defs(defs[i].value, keys);
    for (const std::string& wanted : keys) {
      const bool held =
          std::any_of(defs.begin(), defs.end(), [&](const cli::JsonMember& d) { return d.name == wanted; });
      const cli::JsonValue* def = all->find(wanted);
      if (!held && def != nullptr) defs.push_back({wanted, *def});
    }
  }
  JsonWriter out;
  out.begin_object().key("type").string("object");
  out.key("required").begin_array().string("command").end_array();
  out.key("additionalProperties").boolean(false);
  out.key("properties")
      .begin_object()
      .key("command")
      .begin_object()
      .key("$ref")
      .string("#/$defs/" + std::string(path[0]));
  out.end_object().end_object();
  out.key("$defs").begin_object();
  for (const cli::JsonMember& def : defs) {
    out.key(def.name);
    cli::write_json_value(out, def.value);
  }
  out.end_object().end_object();
  return out.take();
}

}  // namespace vorn
