// A tool call as VORN_CALL=json reads it (cli::read_call, then the parse), on
// arbitrary bytes: no crash, and these properties:
//  - a refusal is one JSON object of a documented kind, "index" null, status 2,
//    and "invalid_call" exactly when the bytes are no call at all (not JSON,
//    not an object, no tool named once by a string "tool" or "name",
//    "arguments" neither left out, null, an object nor a string holding one);
//  - a mistake in a value (invalid_value before the parse) names a parameter
//    the call gave, and a parse error after a call names, if any, one of the
//    tool's parameters;
//  - an accepted call's command line carries no NUL and only UTF-8, and parses
//    to a record that holds every value the call gave: the same text or list,
//    a number by value (5.0 and 5e0 are 5), a flag as given.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/base/json/json_number.hpp"
#include "cli/base/json/json_reader.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Type = cli::JsonValue::Type;

void check(bool property) {
  if (!property) std::abort();
}

// The arguments of a call as the envelope carries them: an object, a string
// holding one, or none. `held` keeps a string's object.
const cli::JsonValue* arguments_of(const cli::JsonValue& call, cli::JsonValue& held, bool& fine) {
  const cli::JsonValue* arguments = call.find("arguments");
  fine = true;
  if (arguments == nullptr || arguments->type == Type::Null) return nullptr;
  if (arguments->type == Type::Object) return arguments;
  if (arguments->type == Type::String) {
    auto read = cli::read_json(arguments->text, cli::default_json_depth, cli::LoneSurrogates::Keep);
    if (read && read->type == Type::Object) {
      held = std::move(*read);
      return &held;
    }
  }
  fine = false;
  return nullptr;
}

// Whether `document` is a call at all (see the file's comment).
bool is_a_call(const std::string_view bytes) {
  const auto document = cli::read_json(bytes, cli::default_json_depth, cli::LoneSurrogates::Keep);
  if (!document || document->type != Type::Object) return false;
  const cli::JsonValue* tool = document->find("tool");
  const cli::JsonValue* name = document->find("name");
  if ((tool == nullptr) == (name == nullptr)) return false;
  if ((tool != nullptr ? tool : name)->type != Type::String) return false;
  cli::JsonValue held;
  bool fine = false;
  arguments_of(*document, held, fine);
  return fine;
}

bool documented(std::string_view kind) {
  return kind == cli::call_error_kind ||
         std::find(cli::error_kind_names.begin(), cli::error_kind_names.end(), kind) != cli::error_kind_names.end();
}

// The error JSON of a refusal, checked for what every refusal holds; its kind and parameter.
cli::JsonValue checked_error(const std::string& text) {
  check(cli::utf8::is_valid(text));
  auto error = cli::read_json(text);
  check(error.has_value() && error->type == Type::Object);
  const cli::JsonValue* kind = error->find("kind");
  check(kind != nullptr && kind->type == Type::String && documented(kind->text));
  const cli::JsonValue* index = error->find("index");
  check(index == nullptr || index->type == Type::Null);  // a display has no index at all
  const cli::JsonValue* status = error->find("exit_status");
  check(status != nullptr && (status->text == "2" || kind->text == "out_of_memory"));
  return std::move(*error);
}

const cli::Tool* tool_named(const std::vector<cli::Tool>& tools, std::string_view name) {
  const cli::Tool* found = nullptr;
  for (const cli::Tool& tool : tools) {
    if (tool.name == name) found = &tool;  // the later of two of one name, as to_argv takes
  }
  return found;
}

bool same_text_list(const cli::JsonValue& field, const cli::JsonValue& given) {
  if (field.type != Type::Array || field.items.size() != given.items.size()) return false;
  for (std::size_t i = 0; i < given.items.size(); ++i) {
    if (field.items[i].type != Type::String || field.items[i].text != given.items[i].text) return false;
  }
  return true;
}

// Whether the record's field holds what the call gave.
bool holds(const cli::JsonValue& field, const cli::JsonValue& given) {
  switch (given.type) {
    case Type::Boolean: return field.type == Type::Boolean && field.boolean == given.boolean;
    case Type::Number: {
      const cli::JsonWholeNumber written = cli::whole_number(given.text);
      return written.status == cli::WholeNumber::Fits && field.type == Type::Number &&
             field.text == std::to_string(written.value);
    }
    case Type::String: return field.type == Type::String && field.text == given.text;
    case Type::Array: return same_text_list(field, given);
    default: return false;
  }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const cli::Command root = vorn::build_root_command();
  const auto called = cli::read_call(root, vorn::tool_name, bytes);
  const bool a_call = is_a_call(bytes);
  if (!called) {
    const cli::JsonValue error = checked_error(cli::error_json(called.error()));
    check((error.find("kind")->text == cli::call_error_kind) == !a_call);
    // A value's mistake names a parameter the call gave.
    if (error.find("kind")->text == "invalid_value") {
      const auto document = cli::read_json(bytes, cli::default_json_depth, cli::LoneSurrogates::Keep);
      cli::JsonValue held;
      bool fine = false;
      const cli::JsonValue* arguments = arguments_of(*document, held, fine);
      const cli::JsonValue* parameter = error.find("parameter");
      check(arguments != nullptr && parameter->type == Type::String && arguments->find(parameter->text) != nullptr);
    }
    return 0;
  }
  check(a_call);
  for (const std::string& word : *called) check(word.find('\0') == std::string::npos && cli::utf8::is_valid(word));

  const auto document = cli::read_json(bytes, cli::default_json_depth, cli::LoneSurrogates::Keep);
  const cli::JsonValue* named = document->find("tool") != nullptr ? document->find("tool") : document->find("name");
  const std::vector<cli::Tool> tools = cli::tools_of(root);
  const cli::Tool* tool = tool_named(tools, named->text);
  check(tool != nullptr);

  const auto parsed = vorn::try_parse_cli(*called);
  if (!parsed) {
    const cli::JsonValue error = checked_error(cli::error_json(cli::call_error(root, *called, parsed.error())));
    const cli::JsonValue* parameter = error.find("parameter");
    check(parameter == nullptr || parameter->type == Type::Null || tool->command->find_arg(parameter->text));
    return 0;
  }
  const auto record = cli::read_json(vorn::json_text(*parsed));
  check(record.has_value());
  const cli::JsonValue* fields = innermost_fields(*record, tool->path.size());
  check(fields != nullptr);
  cli::JsonValue held;
  bool fine = false;
  const cli::JsonValue* arguments = arguments_of(*document, held, fine);
  if (arguments == nullptr) return 0;
  for (const cli::JsonMember& given : arguments->members) {
    if (given.value.type == Type::Null) continue;
    const cli::JsonValue* field = fields->find(given.name);
    check(field != nullptr);
    // A false flag is the flag not given; an empty list the list not given.
    check(holds(*field, given.value));
  }
  return 0;
}
