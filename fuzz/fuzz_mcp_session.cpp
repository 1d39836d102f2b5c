// A whole MCP session with vorn on arbitrary bytes (any lines, any messages,
// in any order): no crash, no unbounded recursion, and these properties:
//  - every answer is one line holding one JSON-RPC message: an object with
//    "jsonrpc": "2.0", an "id", and either a "result" or an "error" with a
//    code JSON-RPC or MCP defines and a message (or, for a batch, an array of
//    such objects);
//  - no line is answered twice: never more answers than lines;
//  - the session survives: after the input, a ping is answered as always.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/base/json/json_reader.hpp"
#include "cli/serve/mcp/mcp_server.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/mcp/parse_tool.hpp"

namespace {

void check(bool property) {
  if (!property) std::abort();
}

void check_message(const cli::JsonValue& message) {
  check(message.type == cli::JsonValue::Type::Object);
  const cli::JsonValue* jsonrpc = message.find("jsonrpc");
  check(jsonrpc != nullptr && jsonrpc->text == "2.0");
  const cli::JsonValue* id = message.find("id");
  check(id != nullptr && (id->type == cli::JsonValue::Type::Null || id->type == cli::JsonValue::Type::String ||
                          id->type == cli::JsonValue::Type::Number));
  const cli::JsonValue* result = message.find("result");
  const cli::JsonValue* error = message.find("error");
  check((result == nullptr) != (error == nullptr));
  if (result != nullptr) {
    check(result->type == cli::JsonValue::Type::Object);
    return;
  }
  const cli::JsonValue* code = error->find("code");
  const cli::JsonValue* text = error->find("message");
  check(code != nullptr && text != nullptr && text->type == cli::JsonValue::Type::String);
  static constexpr std::string_view codes[] = {"-32700", "-32600", "-32601", "-32602", "-32022"};
  bool known = false;
  for (std::string_view known_code : codes) known = known || code->text == known_code;
  check(known);
}

// Checks each line of `answers`; returns how many there were.
std::size_t check_answers(std::string_view answers) {
  std::size_t count = 0;
  while (!answers.empty()) {
    const std::size_t end = answers.find('\n');
    check(end != std::string_view::npos);
    const auto message = cli::read_json(answers.substr(0, end));
    check(message.has_value());
    if (message->type == cli::JsonValue::Type::Array) {
      check(!message->items.empty());
      for (const cli::JsonValue& part : message->items) check_message(part);
    } else {
      check_message(*message);
    }
    answers.remove_prefix(end + 1);
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const cli::Command root = vorn::build_root_command();
  static const cli::McpTool tool = vorn::mcp_tool(root);
  cli::McpSession session(tool);

  // In two pieces, split where the first byte says, so that lines cross reads.
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  std::size_t answers = check_answers(session.feed(bytes.substr(0, split)));
  answers += check_answers(session.feed(bytes.substr(split)));
  answers += check_answers(session.feed("\n"));  // ends a last line, if the input left one open
  std::size_t lines = 1;
  for (char byte : bytes) lines += byte == '\n' ? 1 : 0;
  check(answers <= lines);

  const std::string alive = session.feed(R"({"jsonrpc":"2.0","id":"alive","method":"ping"})"
                                         "\n");
  check(alive == R"({"jsonrpc":"2.0","id":"alive","result":{}})"
                 "\n");
  static_cast<void>(session.take_notes());
  return 0;
}
