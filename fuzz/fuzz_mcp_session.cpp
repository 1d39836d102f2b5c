// A whole MCP session on arbitrary bytes, and sessions drawn message by
// message and checked against a model of the protocol.
//
// An input whose first byte is below 0x80 is read as raw bytes (any lines,
// any messages, in any order) by vorn's server: no crash, no unbounded
// recursion, and these properties:
//  - every answer is one line holding one JSON-RPC message: an object with
//    "jsonrpc": "2.0", an "id", and either a "result" or an "error" with a
//    code JSON-RPC or MCP defines and a message (or, for a batch, an array of
//    such objects);
//  - no line is answered twice: never more answers than lines;
//  - the session survives: after the input, a ping is answered as always.
//
// Any other input draws a tool (vorn, or a grammar drawn as fuzz_engine
// draws them, engine_model/drawn_grammar.hpp) and up to a dozen lines:
// requests, notifications, responses and batches of every method the server
// knows and some it does not, with ids of every JSON kind, revisions it
// speaks and does not, per-request _meta, tool names near the tool's own and
// arguments of every JSON kind under each parameter. Each line's answer must
// be what the model (mcp_protocol_model.hpp) expects: answered or not, each
// id, each error code, initialize's revision, tools/list equal to the tool
// schemas, tools/call equal to the call path's record or error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/json_text.hpp"
#include "cli/serve/mcp/mcp_server.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "mcp_protocol_model.hpp"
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

// A session drawn message by message, against the model.

using engine_model::Draw;

std::string pick(Draw& draw, std::initializer_list<const char*> pool) {
  return *(pool.begin() + draw.below(pool.size()));
}

// A JSON value of any kind, for a slot that wants one kind or another.
std::string any_value(Draw& draw) {
  return pick(draw, {"null",
                     "true",
                     "false",
                     "0",
                     "-0",
                     "-1",
                     "7",
                     "1.5",
                     "1e3",
                     "2E2",
                     "18446744073709551616",
                     "\"\"",
                     "\"x\"",
                     "\"-5\"",
                     "\"--help\"",
                     "\"a b\"",
                     "\"\\u0000\"",
                     "\"\\ud800\"",
                     "[]",
                     "[\"a\",\"b\"]",
                     "[1,null]",
                     "{}",
                     "{\"a\":1}"});
}

std::string json_string(std::string_view text) {
  cli::JsonWriter out;
  out.string(text);
  return out.take();
}

// The parameter names of the tool `index` of `tools_json` (its properties).
std::vector<std::string> parameter_names(const cli::JsonValue& described, std::size_t index) {
  std::vector<std::string> names;
  const cli::JsonValue* tools = described.find("tools");
  if (tools == nullptr || index >= tools->items.size()) return names;
  const cli::JsonValue* parameters = tools->items[index].find("parameters");
  const cli::JsonValue* properties = parameters != nullptr ? parameters->find("properties") : nullptr;
  if (properties != nullptr) {
    for (const cli::JsonMember& property : properties->members) names.push_back(property.name);
  }
  return names;
}

struct ToolView {
  const cli::McpTool* tool;
  std::vector<cli::Tool> tools;
  cli::JsonValue described;
};

std::string draw_params(Draw& draw, const ToolView& view, const std::string& method) {
  std::vector<std::string> members;
  if (method == "initialize" || draw.chance(10)) {
    if (!draw.chance(10)) {
      members.push_back("\"protocolVersion\":" +
                        pick(draw, {"\"2024-11-05\"", "\"2025-03-26\"", "\"2025-06-18\"", "\"2025-11-25\"",
                                    "\"2026-07-28\"", "\"2030-01-01\"", "\"\"", "20250326", "null"}));
    }
  }
  if (draw.chance(30)) {
    const std::string capabilities = "\"io.modelcontextprotocol/clientCapabilities\":";
    const std::string revision = "\"io.modelcontextprotocol/protocolVersion\":";
    members.push_back("\"_meta\":" + pick(draw, {"{}", "\"x\"", "null"}));
    switch (draw.below(6)) {
      case 0: members.back() = "\"_meta\":{" + revision + "\"2026-07-28\"," + capabilities + "{}}"; break;
      case 1: members.back() = "\"_meta\":{" + revision + "\"2026-07-28\"}"; break;
      case 2: members.back() = "\"_meta\":{" + revision + "\"2025-06-18\"," + capabilities + "{}}"; break;
      case 3: members.back() = "\"_meta\":{" + revision + "20260728," + capabilities + "{}}"; break;
      case 4: members.back() = "\"_meta\":{" + revision + "\"2026-07-28\"," + capabilities + "[]}"; break;
      default: break;
    }
  }
  if (method == "tools/list" && draw.chance(15)) members.push_back("\"cursor\":" + any_value(draw));
  if (method == "tools/call" || draw.chance(5)) {
    const std::size_t index = view.tools.empty() ? 0 : draw.below(view.tools.size());
    if (!draw.chance(5)) {
      std::string name = view.tools.empty() ? "none" : view.tools[index].name;
      switch (draw.below(8)) {
        case 0: name += "x"; break;
        case 1: name = name.substr(0, name.size() / 2); break;
        case 2: name = "help"; break;
        default: break;
      }
      members.push_back("\"name\":" + (draw.chance(5) ? any_value(draw) : json_string(name)));
    }
    if (draw.chance(10)) {
      members.push_back("\"arguments\":" + any_value(draw));
    } else if (!draw.chance(10)) {
      std::string arguments;
      const std::vector<std::string> names = parameter_names(view.described, index);
      for (std::size_t n = draw.below(5); n > 0; --n) {
        const std::string key = names.empty() || draw.chance(10) ? std::string("zz") : names[draw.below(names.size())];
        arguments += (arguments.empty() ? "" : ",") + json_string(key) + ":" + any_value(draw);
      }
      members.push_back("\"arguments\":{" + arguments + "}");
    }
  }
  std::string out = "{";
  for (const std::string& m : members) out += (out.size() > 1 ? "," : "") + m;
  return out + "}";
}

std::string draw_message(Draw& draw, const ToolView& view) {
  switch (draw.below(20)) {
    case 0: return pick(draw, {"5", "\"x\"", "null", "true"});
    case 1: return "{\"jsonrpc\":\"2.0\",\"id\":" + pick(draw, {"1", "\"s\""}) + ",\"result\":{}}";
    case 2: return "{\"jsonrpc\":\"2.0\",\"id\":3,\"error\":{\"code\":-1,\"message\":\"m\"}}";
    default: break;
  }
  std::vector<std::string> members;
  if (!draw.chance(5)) {
    members.push_back("\"jsonrpc\":" +
                      (draw.chance(90) ? std::string("\"2.0\"") : pick(draw, {"\"1.0\"", "2.0", "null"})));
  }
  if (!draw.chance(15)) {
    members.push_back("\"id\":" + (draw.chance(80)
                                       ? pick(draw, {"1", "2", "-7", "1.5e1", "0", "\"a\"", "\"\"", "\"\\u00e9\""})
                                       : pick(draw, {"null", "true", "[]", "{}"})));
  }
  const std::string method =
      pick(draw, {"initialize", "initialize", "ping", "server/discover", "tools/list", "tools/list", "tools/call",
                  "tools/call", "tools/call", "notifications/initialized", "resources/list", "Ping", "tools/call "});
  if (!draw.chance(5)) members.push_back("\"method\":" + (draw.chance(95) ? json_string(method) : std::string("7")));
  if (!draw.chance(15)) {
    members.push_back("\"params\":" +
                      (draw.chance(90) ? draw_params(draw, view, method) : pick(draw, {"[]", "\"p\"", "1"})));
  }
  // The order of members means nothing: now and then the id last.
  if (members.size() > 1 && draw.chance(20)) std::swap(members.front(), members.back());
  std::string out = "{";
  for (const std::string& m : members) out += (out.size() > 1 ? "," : "") + m;
  return out + "}";
}

std::string draw_line(Draw& draw, const ToolView& view) {
  switch (draw.below(12)) {
    case 0: return pick(draw, {"{", "[1,", "not json", "{\"a\":1}}"});
    case 1:
    case 2: {
      std::string batch = "[";
      for (std::size_t n = draw.below(4); n > 0; --n) {
        batch += (batch.size() > 1 ? "," : "") +
                 (draw.chance(10) ? "[" + draw_message(draw, view) + "]" : draw_message(draw, view));
      }
      return batch + "]";
    }
    default: return draw_message(draw, view);
  }
}

// A plain tool for a drawn grammar: the record is the parsed command line's words.
cli::McpCallResult call_drawn(const cli::Command& root, const std::vector<std::string>& args) {
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, args);
  if (!parsed) return {false, cli::error_json(cli::call_error(root, args, parsed.error()))};
  cli::JsonWriter out;
  out.begin_object().key("argv").begin_array();
  for (const std::string& arg : args) out.string(arg);
  out.end_array().end_object();
  return {true, out.take()};
}

[[noreturn]] void model_broken(const std::string& what, const std::vector<std::string>& lines,
                               const std::string& grammar) {
  std::fprintf(stderr, "property broken: %s\ngrammar:\n%slines:\n", what.c_str(), grammar.c_str());
  for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
  std::abort();
}

void drawn_session(const std::uint8_t* data, std::size_t size) {
  Draw draw(data, size);
  static const cli::Command vorn_root = vorn::build_root_command();
  static const cli::McpTool vorn_tool = vorn::mcp_tool(vorn_root);
  std::unique_ptr<engine_model::DrawnCommand> drawn;
  std::unique_ptr<cli::Command> drawn_root;
  cli::McpTool drawn_tool;
  const cli::McpTool* tool = &vorn_tool;
  if (draw.chance(70)) {
    drawn = std::make_unique<engine_model::DrawnCommand>(engine_model::draw_grammar(draw));
    drawn_root = std::make_unique<cli::Command>(engine_model::declare(*drawn));
    drawn_tool.root = drawn_root.get();
    drawn_tool.name = drawn->name;
    drawn_tool.version = "1.0";
    drawn_tool.call = [root = drawn_root.get()](const std::vector<std::string>& args) {
      return call_drawn(*root, args);
    };
    tool = &drawn_tool;
  }
  ToolView view{tool, cli::tools_of(*tool->root), {}};
  if (auto described = cli::read_json(cli::tools_json(*tool->root))) view.described = std::move(*described);
  const std::string grammar = drawn ? engine_model::describe(*drawn) : std::string("vorn\n");

  cli::McpSession session(*tool);
  mcp_model::Session model(*tool);
  std::vector<std::string> lines;
  for (std::size_t n = 1 + draw.below(12); n > 0 && !draw.exhausted(); --n) {
    lines.push_back(draw_line(draw, view));
    std::string answer = session.feed(lines.back() + "\n");
    if (!answer.empty()) {
      if (answer.back() != '\n' || answer.find('\n') != answer.size() - 1)
        model_broken("not one answer a line", lines, grammar);
      answer.pop_back();
    }
    const cli::Result<cli::JsonValue, std::string> message =
        cli::read_json(lines.back(), cli::default_json_depth, cli::LoneSurrogates::Keep);
    const mcp_model::LineExpectation expected = message ? model.line(*message) : mcp_model::not_json();
    if (std::string why = mcp_model::compare(*tool, expected, answer); !why.empty()) {
      why.append("\nanswer: ").append(answer);
      model_broken(why, lines, grammar);
    }
  }
  static_cast<void>(session.take_notes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] >= 0x80) {
    drawn_session(data + 1, size - 1);
    return 0;
  }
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
