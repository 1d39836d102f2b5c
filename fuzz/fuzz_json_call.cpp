// The JSON reader and the tool call path on arbitrary bytes: no crash, no
// unbounded recursion, and these properties:
//  - a document that reads, written again, reads to the same tree;
//  - any bytes written as a JSON string are valid UTF-8 that reads back to
//    them when they were valid UTF-8;
//  - a call that to_argv accepts gives an argument vector that parses to a
//    record or a clear usage error, never anything else; and a record holds
//    every value the call gave, under the parameter's id (to_argv round trip).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/base/json/json_number.hpp"
#include "cli/base/json/json_reader.hpp"
#include "cli/base/json/json_writer.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

void write_value(cli::JsonWriter& out, const cli::JsonValue& value) {
  switch (value.type) {
    case cli::JsonValue::Type::Null: out.null(); break;
    case cli::JsonValue::Type::Boolean: out.boolean(value.boolean); break;
    case cli::JsonValue::Type::String:
    case cli::JsonValue::Type::Number: out.string(value.text); break;  // a number compared as its literal's text
    case cli::JsonValue::Type::Array:
      out.begin_array();
      for (const cli::JsonValue& item : value.items) write_value(out, item);
      out.end_array();
      break;
    case cli::JsonValue::Type::Object:
      out.begin_object();
      for (const auto& [name, member] : value.members) {
        out.key(name);
        write_value(out, member);
      }
      out.end_object();
      break;
  }
}

bool same(const cli::JsonValue& a, const cli::JsonValue& b) {
  const bool number_as_string = a.type == cli::JsonValue::Type::Number && b.type == cli::JsonValue::Type::String;
  if (a.type != b.type && !number_as_string) return false;
  if (a.boolean != b.boolean || a.text != b.text) return false;
  if (a.items.size() != b.items.size() || a.members.size() != b.members.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    if (!same(a.items[i], b.items[i])) return false;
  }
  for (std::size_t i = 0; i < a.members.size(); ++i) {
    if (a.members[i].name != b.members[i].name || !same(a.members[i].value, b.members[i].value)) return false;
  }
  return true;
}

void check(bool property) {
  if (!property) std::abort();
}

// The fields of the record `depth` groups down in a JSON record.
const cli::JsonValue* innermost_fields(const cli::JsonValue& document, std::size_t depth) {
  const cli::JsonValue* group = document.find("command");
  for (std::size_t level = 1; group != nullptr && !group->members.empty(); ++level) {
    const cli::JsonValue& fields = group->members.front().value;
    if (level == depth) return &fields;
    group = fields.find("command");
  }
  return nullptr;
}

// Whether the record's field holds what the call gave: the same text, number
// (by value: "5.0" and "5e0" are 5) or list; a false flag is the flag not given.
bool holds(const cli::JsonValue& field, const cli::JsonValue& given) {
  if (given.type == cli::JsonValue::Type::Boolean) {
    return field.type == cli::JsonValue::Type::Boolean && field.boolean == given.boolean;
  }
  if (given.type == cli::JsonValue::Type::Number) {
    // A call reads a number as the double nearest its literal, as JavaScript
    // and Python do ("914E-6835991" is 0): the record holds that whole value.
    const double number = std::strtod(std::string(given.text).c_str(), nullptr);
    const cli::JsonWholeNumber held = cli::whole_number(field.text);
    return field.type == cli::JsonValue::Type::Number && held.status == cli::WholeNumber::Fits &&
           static_cast<double>(held.value) == number && field.text == std::to_string(held.value);
  }
  return same(field, given);
}

void check_round_trip(const cli::Command& root, const cli::JsonValue& call, const vorn::Cli& record) {
  const cli::JsonValue* named = call.find("tool") != nullptr ? call.find("tool") : call.find("name");
  check(named != nullptr);
  const std::string& name = named->text;
  std::size_t depth = 0;
  for (const cli::Tool& tool : cli::tools_of(root)) {
    if (tool.name == name) depth = tool.path.size();
  }
  const auto document = cli::read_json(vorn::json_text(record));
  check(document.has_value());
  const cli::JsonValue* fields = innermost_fields(*document, depth);
  check(fields != nullptr);
  const cli::JsonValue* arguments = call.find("arguments");
  if (arguments == nullptr || arguments->type == cli::JsonValue::Type::Null) return;
  // Arguments given as a string that holds the object.
  cli::Result<cli::JsonValue, std::string> held{cli::JsonValue{}};
  if (arguments->type == cli::JsonValue::Type::String) {
    held = cli::read_json(arguments->text, cli::default_json_depth, cli::LoneSurrogates::Keep);
    check(held.has_value());
    arguments = &*held;
  }
  for (const cli::JsonMember& given : arguments->members) {
    if (given.value.type == cli::JsonValue::Type::Null) continue;
    const cli::JsonValue* field = fields->find(given.name);
    check(field != nullptr && holds(*field, given.value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string written;
  cli::append_json_string(written, bytes);
  check(cli::utf8::is_valid(written));
  const auto string_back = cli::read_json(written);
  check(string_back.has_value());
  if (cli::utf8::is_valid(bytes)) check(string_back->text == bytes);

  const auto read = cli::read_json(bytes);
  if (!read) {
    check(!read.error().empty());
    return 0;
  }
  cli::JsonWriter out;
  write_value(out, *read);
  const auto again = cli::read_json(out.str());
  check(again.has_value() && same(*read, *again));

  const cli::Command root = vorn::build_root_command();
  const auto argv = cli::to_argv(root, vorn::tool_name, *read);
  if (!argv) {
    check(!argv.error().error.message().empty());
    return 0;
  }
  const auto parsed = vorn::try_parse_cli(*argv);
  if (parsed) {
    check_round_trip(root, *read, *parsed);
  } else {
    check(parsed.error().exit_status() == 2 || parsed.error().kind() == cli::ErrorKind::OutOfMemory);
  }
  return 0;
}
