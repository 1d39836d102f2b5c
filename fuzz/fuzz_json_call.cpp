// The JSON reader and the tool call path on arbitrary bytes: no crash, no
// unbounded recursion, and these properties:
//  - a document that reads, written again, reads to the same tree;
//  - any bytes written as a JSON string are valid UTF-8 that reads back to
//    them when they were valid UTF-8;
//  - a call that to_argv accepts gives an argument vector that parses to a
//    record or a clear usage error, never anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/json/json_reader.hpp"
#include "cli/json/json_writer.hpp"
#include "cli/machine/tool_json.hpp"
#include "cli/text/utf8.hpp"
#include "vorn/grammar/grammar.hpp"
#include "vorn/parse/parse.hpp"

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

  const auto argv = cli::to_argv(vorn::build_root_command(), vorn::tool_name, *read);
  if (!argv) {
    check(!argv.error().empty());
    return 0;
  }
  const auto parsed = vorn::try_parse_cli(*argv);
  check(parsed.has_value() || parsed.error().exit_code() == 2 || parsed.error().kind() == cli::ErrorKind::OutOfMemory);
  return 0;
}
