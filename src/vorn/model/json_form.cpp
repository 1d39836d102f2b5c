/*
 * Writes a parsed Cli as JSON by overload resolution on each field's type. json_text opens the
 * document and hands over the top group; write_member and write_record then call each other for as
 * long as a record holds a further group, all appending to one JsonWriter.
 */
#include "vorn/model/json_form.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/json/json_writer.hpp"
#include "cli/platform/path_text.hpp"

namespace vorn {
namespace {

using cli::JsonWriter;

// One member per field, by kind.
void write_member(JsonWriter& out, std::string_view id, const std::string& text) { out.text_member(id, text); }
void write_member(JsonWriter& out, std::string_view id, const std::filesystem::path& path) {
  out.text_member(id, cli::path_text(path));
}
void write_member(JsonWriter& out, std::string_view id, std::uint64_t number) { out.key(id).number(number); }
void write_member(JsonWriter& out, std::string_view id, std::uint32_t number) { out.key(id).number(number); }
void write_member(JsonWriter& out, std::string_view id, bool flag) { out.key(id).boolean(flag); }
void write_member(JsonWriter& out, std::string_view id, const std::vector<std::string>& list) {
  out.text_list_member(id, list);
}

// Every kind of the engine has its member here.
template <class T>
concept HasJson = requires(JsonWriter& out, const T& value) {
  // The empty id only gives the call its argument types; a requires expression is never evaluated.
  write_member(out, std::string_view{}, value);
};
template <class... Kinds>
constexpr bool all_have_json(std::type_identity<std::variant<Kinds...>> /*kinds*/) {
  return (HasJson<Kinds> && ...);
}
static_assert(all_have_json(std::type_identity<cli::Value>{}), "a value kind without a JSON form");

// Declared ahead of write_record, which calls it for a field that is itself a group, while its own
// body needs write_record.
template <Group G>
void write_member(JsonWriter& out, std::string_view id, const G& group);

template <class T>
void write_member(JsonWriter& out, std::string_view id, const std::optional<T>& value) {
  if (value) {
    write_member(out, id, *value);
  } else {
    // The key is written even without a value, which keeps the record in line with its schema,
    // where every field id is required.
    out.key(id).null();
  }
}

template <Described Record>
void write_record(JsonWriter& out, const Record& record) {
  out.begin_object().key(Record::info.variant).begin_object();
  // The comma fold runs left to right, so members come out in the order of fields_of. A record
  // with variant Send gives {"Send":{...}}, and the two end_object calls below close the fields
  // and then the wrapper.
  std::apply([&](const auto&... field) { (write_member(out, field.id, record.*field.member), ...); },
             fields_of<Record>);
  out.end_object().end_object();
}

template <Group G>
void write_member(JsonWriter& out, std::string_view id, const G& group) {
  out.key(id);
  std::visit([&](const auto& record) { write_record(out, record); }, group.value);
}

}  // namespace

std::string json_text(const Cli& cli) {
  JsonWriter out;
  out.begin_object();
  write_member(out, "command", cli.command);
  out.end_object();
  return out.take();
}

}  // namespace vorn
