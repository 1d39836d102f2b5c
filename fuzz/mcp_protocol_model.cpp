/*
 * Predicts the answer an MCP server owes to each JSON-RPC line and compares the real answer with
 * it. Session::line() takes a parsed line and hands it, or each item of a batch, to message(),
 * which checks the envelope and passes requests on to request(). The revision agreed by initialize
 * stays in version_ and decides how later lines are judged, so a session must see the lines in the
 * order the server does. compare() reads the server's text and returns the first difference, or an
 * empty string. For tools/call the model runs the tool's own call path to learn the expected text.
 */
#include "mcp_protocol_model.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/base/text/utf8.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/json_text.hpp"

namespace mcp_model {
namespace {

using cli::JsonValue;
using Type = JsonValue::Type;

constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int method_not_found = -32601;
constexpr int invalid_params = -32602;
constexpr int unsupported_revision = -32022;

// What initialize can agree on. The last one is also what request() falls back to for a revision
// not listed here.
constexpr std::array<std::string_view, 4> handshake_revisions = {"2024-11-05", "2025-03-26", "2025-06-18",
                                                                 "2025-11-25"};

// Gives null for a missing parent or one that is no object, so lookups can be chained without a
// check at each step.
const JsonValue* member(const JsonValue* object, std::string_view key) {
  return object != nullptr && object->type == Type::Object ? object->find(key) : nullptr;
}

bool is_string(const JsonValue* value) { return value != nullptr && value->type == Type::String; }

constexpr std::array<std::string_view, 5> protocol_methods = {"initialize", "ping", "server/discover", "tools/list",
                                                              "tools/call"};

// Whether `value` holds a string or member name that is no Unicode text (a
// lone surrogate the reader kept); the member `skipped` of the top object is not looked at.
bool holds_lone_surrogate(const JsonValue& value, std::string_view skipped = {}) {
  switch (value.type) {
    case Type::String: return !cli::utf8::is_valid(value.text);
    case Type::Array:
      // `skipped` is not passed down, here or for members, so a member of that name deeper inside
      // is still examined.
      return std::any_of(value.items.begin(), value.items.end(),
                         [](const JsonValue& item) { return holds_lone_surrogate(item); });
    case Type::Object:
      return std::any_of(value.members.begin(), value.members.end(), [skipped](const cli::JsonMember& member) {
        if (!skipped.empty() && member.name == skipped) return false;
        return !cli::utf8::is_valid(member.name) || holds_lone_surrogate(member.value);
      });
    default: return false;
  }
}

// Without an id, out.id keeps the default that Expected gives it.
Expected error(const JsonValue* id, int code) {
  Expected out;
  if (id != nullptr) out.id = cli::json_text(*id);
  out.code = code;
  return out;
}

// The text of a JSON document read back and written again, so that two
// writings of one value compare equal; the text itself if it is no JSON.
std::string normal(std::string_view text) {
  const cli::Result<JsonValue, std::string> read = cli::read_json(text);
  return read ? cli::json_text(*read) : std::string(text);
}

}  // namespace

// A line that cannot be parsed has no id to echo and touches no session state, hence a free
// function.
LineExpectation not_json() { return {true, false, {error(nullptr, parse_error)}}; }

LineExpectation Session::line(const JsonValue& value) {
  LineExpectation out;
  if (value.type != Type::Array) {
    // A notification or a response yields no value and leaves the line without an answer.
    if (std::optional<Expected> one = message(value, false)) {
      out.answered = true;
      out.answers.push_back(std::move(*one));
    }
    return out;
  }
  out.answered = true;
  // Batches exist only under this one revision, so an array is also refused while version_ is
  // still empty. The refusal is a single object and not an array, which is why batch is set only
  // further down.
  if (value.items.empty() || version_ != "2025-03-26") {
    out.answers.push_back(error(nullptr, invalid_request));
    return out;
  }
  out.batch = true;
  for (const JsonValue& item : value.items) {
    // An array inside a batch costs one error in its place; the other items are still handled.
    if (item.type == Type::Array) {
      out.answers.push_back(error(nullptr, invalid_request));
    } else if (std::optional<Expected> one = message(item, true)) {
      out.answers.push_back(std::move(*one));
    }
  }
  // A batch of nothing but notifications and responses gets no answer at all, rather than an empty
  // array.
  out.answered = !out.answers.empty();
  return out;
}

std::optional<Expected> Session::message(const JsonValue& value, bool in_batch) {
  if (value.type != Type::Object) return error(nullptr, invalid_request);
  const JsonValue* id = value.find("id");
  const JsonValue* method = value.find("method");
  // A result or error without an id does not count as a response; it falls through to the fault
  // check and is answered as an invalid request.
  if (method == nullptr && id != nullptr && (value.find("result") != nullptr || value.find("error") != nullptr)) {
    return std::nullopt;  // a response
  }
  const bool valid_id = id != nullptr && (id->type == Type::String || id->type == Type::Number);
  const JsonValue* jsonrpc = value.find("jsonrpc");
  // An id that is present must be a string or a number. "id": null is therefore a fault, not a
  // notification.
  const bool fault =
      !is_string(jsonrpc) || jsonrpc->text != "2.0" || !is_string(method) || (id != nullptr && !valid_id);
  if (fault) {
    // With a method but no id the message passes for a notification, and even a faulty one stays
    // unanswered. An empty object has neither and gets invalid_request without an id.
    if (id == nullptr && method != nullptr) return std::nullopt;
    return error(valid_id ? id : nullptr, invalid_request);
  }
  if (id == nullptr) return std::nullopt;  // a notification
  const JsonValue* params = value.find("params");
  // Reached only by requests: a notification with params of the wrong type has already been
  // dropped in silence.
  if (params != nullptr && params->type != Type::Object) return error(id, invalid_params);
  if (in_batch && method->text == "initialize") return error(id, invalid_request);
  return request(*id, method->text, params);
}

// An error carries one code, so the order of the checks decides which fault is reported when a
// request has several: the method's name comes first, then lone surrogates, then the rules of the
// method itself.
Expected Session::request(const JsonValue& id, const std::string& method, const JsonValue* params) {
  Expected out;
  out.id = cli::json_text(id);
  if (std::find(protocol_methods.begin(), protocol_methods.end(), method) == protocol_methods.end())
    return error(&id, method_not_found);
  // A call's arguments are refused by parameter, in the call's error.
  if (params != nullptr && holds_lone_surrogate(*params, method == "tools/call" ? "arguments" : "")) {
    return error(&id, invalid_params);
  }
  if (method == "initialize") {
    // A second initialize is refused and the agreed revision stays. One refused for its params
    // leaves version_ empty, so the client can try again.
    if (!version_.empty()) return error(&id, invalid_request);
    const JsonValue* asked = member(params, "protocolVersion");
    if (!is_string(asked)) return error(&id, invalid_params);
    const bool spoken =
        std::find(handshake_revisions.begin(), handshake_revisions.end(), asked->text) != handshake_revisions.end();
    // An unknown revision is no error: a request for "1999-01-01" is answered with "2025-11-25",
    // and the session goes on under that.
    version_ = spoken ? asked->text : "2025-11-25";
    out.result = Expected::Result::Initialize;
    out.version = version_;
    return out;
  }
  const JsonValue* meta = member(params, "_meta");
  const JsonValue* revision = member(meta, "io.modelcontextprotocol/protocolVersion");
  // The member's presence alone selects the per-request form; a value that is no string is then an
  // error, not a return to the handshake's revision.
  out.per_request = revision != nullptr;
  if (out.per_request) {
    if (!is_string(revision)) return error(&id, invalid_params);
    if (revision->text != "2026-07-28") return error(&id, unsupported_revision);
    const JsonValue* capabilities = member(meta, "io.modelcontextprotocol/clientCapabilities");
    if (capabilities == nullptr || capabilities->type != Type::Object) return error(&id, invalid_params);
  }
  if (method == "ping") {
    out.result = Expected::Result::Ping;
    return out;
  }
  if (method == "server/discover") {
    out.result = Expected::Result::Discover;
    // Set even when the request named no revision, so compare_one() expects a resultType in this
    // result in any case.
    out.per_request = true;
    return out;
  }
  // From here on a request needs a revision, its own or the handshake's. ping and server/discover
  // were answered above and work without either.
  if (!out.per_request && version_.empty()) return error(&id, invalid_request);
  if (method == "tools/list") {
    // Refused whatever its value is.
    if (member(params, "cursor") != nullptr) return error(&id, invalid_params);
    out.result = Expected::Result::List;
    return out;
  }
  // Only tools/call is left at this point, since unknown methods were turned away at the top.
  const JsonValue* name = member(params, "name");
  const JsonValue* arguments = member(params, "arguments");
  if (!is_string(name) || (arguments != nullptr && arguments->type != Type::Object)) {
    return error(&id, invalid_params);
  }
  const std::vector<cli::Tool> tools = cli::tools_of(*tool_.root);
  // A tool that does not exist is a protocol error, unlike bad arguments, which become a failed
  // call's result below.
  if (std::none_of(tools.begin(), tools.end(), [&](const cli::Tool& tool) { return tool.name == name->text; })) {
    return error(&id, invalid_params);
  }
  // Rebuilds the call as {"tool": name, "arguments": {...}} for to_argv(), leaving arguments out
  // when the request had none.
  JsonValue call;
  call.type = Type::Object;
  call.members.push_back({"tool", *name});
  if (arguments != nullptr) call.members.push_back({"arguments", *arguments});
  const cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(*tool_.root, tool_.name, call);
  // A refusal by to_argv() is a result with ok false and the error's JSON as its text, not a
  // JSON-RPC error. Otherwise the tool really runs here, so it must give the same text for the
  // same argv as it gave the server.
  const cli::McpCallResult result = argv ? tool_.call(*argv) : cli::McpCallResult{false, cli::error_json(argv.error())};
  out.result = Expected::Result::Call;
  out.call_text = result.json;
  out.call_ok = result.ok;
  out.call_structured = result.ok && result.structured;
  return out;
}

namespace {

std::string compare_tools(const cli::McpTool& tool, const JsonValue* listed) {
  if (listed == nullptr || listed->type != Type::Array) return "tools/list has no array of tools";
  const std::vector<cli::Tool> tools = cli::tools_of(*tool.root);
  // The tools as <TOOL>_DESCRIBE=tools describes them, with the tool's descriptions.
  const cli::Result<JsonValue, std::string> described = cli::read_json(cli::tools_json(*tool.root, tool.descriptions));
  if (!described) return "tools_json() is no JSON";
  const JsonValue* schemas = described->find("tools");
  if (listed->items.size() != tools.size()) return "tools/list lists another number of tools than tools_of()";
  // Tools are matched by position, so the same tools in another order count as a difference.
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const JsonValue& item = listed->items[i];
    const JsonValue* name = item.find("name");
    if (!is_string(name) || name->text != tools[i].name)
      return "tools/list names tool " + std::to_string(i) + " otherwise";
    const JsonValue* input = item.find("inputSchema");
    const JsonValue* parameters = schemas != nullptr ? member(&schemas->items[i], "parameters") : nullptr;
    // Both sides are written by json_text(), so spacing in the server's answer does not matter.
    if (input == nullptr || parameters == nullptr || cli::json_text(*input) != cli::json_text(*parameters)) {
      return "the inputSchema of '" + tools[i].name + "' is not its parameters' schema";
    }
    const JsonValue* description = item.find("description");
    const JsonValue* described_as = schemas != nullptr ? member(&schemas->items[i], "description") : nullptr;
    if (!is_string(description) || !is_string(described_as) || description->text != described_as->text) {
      return "the description of '" + tools[i].name + "' is not the one its tools' description gives";
    }
    const JsonValue* output = item.find("outputSchema");
    const std::optional<std::string> schema = tool.output_schema ? tool.output_schema(tools[i]) : std::nullopt;
    // A schema on one side only is a difference in either direction. tool.output_schema gives
    // text, which normal() brings into json_text()'s form before the comparison.
    if ((output != nullptr) != schema.has_value() ||
        (output != nullptr && cli::json_text(*output) != normal(*schema))) {
      return "the outputSchema of '" + tools[i].name + "' is not its record schema";
    }
  }
  return {};
}

std::string compare_one(const cli::McpTool& tool, const Expected& expected, const JsonValue& answer) {
  if (answer.type != Type::Object) return "the model expects one answer object, the server wrote another value";
  const JsonValue* jsonrpc = answer.find("jsonrpc");
  if (!is_string(jsonrpc) || jsonrpc->text != "2.0") return "an answer without \"jsonrpc\": \"2.0\"";
  const JsonValue* id = answer.find("id");
  // Compared as JSON text, so the number 1 and the string "1" are different ids.
  if (id == nullptr || cli::json_text(*id) != expected.id) {
    return "the answer's id is " + (id != nullptr ? cli::json_text(*id) : std::string("missing")) + ", expected " +
           expected.id;
  }
  const JsonValue* failure = answer.find("error");
  const JsonValue* result = answer.find("result");
  if (expected.code != 0) {
    const JsonValue* code = member(failure, "code");
    // An answer that holds both a result and an error fails here, even with the right code.
    if (result != nullptr || code == nullptr || code->text != std::to_string(expected.code)) {
      return "expected the error " + std::to_string(expected.code) + ", got " + cli::json_text(answer);
    }
    if (!is_string(member(failure, "message"))) return "an error without a message";
    return {};
  }
  if (failure != nullptr || result == nullptr || result->type != Type::Object) {
    return "expected a result, got " + cli::json_text(answer);
  }
  const bool marked = member(result, "resultType") != nullptr;
  if (marked != expected.per_request) return "the result's resultType is there exactly for a per-request revision";
  switch (expected.result) {
    case Expected::Result::None: return "a result where the model has none";
    case Expected::Result::Initialize: {
      const JsonValue* version = member(result, "protocolVersion");
      if (!is_string(version) || version->text != expected.version) return "initialize agreed on another revision";
      return {};
    }
    case Expected::Result::Ping:
      // A per-request ping may hold two members, one of them the resultType checked above;
      // otherwise the result must be empty.
      if (result->members.size() != (expected.per_request ? 2U : 0U)) return "ping's result holds more";
      return {};
    case Expected::Result::Discover:
      if (member(result, "supportedVersions") == nullptr) return "server/discover names no revisions";
      return {};
    case Expected::Result::List: return compare_tools(tool, member(result, "tools"));
    case Expected::Result::Call: {
      const JsonValue* content = member(result, "content");
      // The content must be an array of exactly one item; any other shape counts as having no
      // text.
      const JsonValue* text = content != nullptr && content->type == Type::Array && content->items.size() == 1
                                  ? member(&content->items[0], "text")
                                  : nullptr;
      if (!is_string(text) || text->text != expected.call_text) {
        return "tools/call answers " + (text != nullptr ? cli::json_text(*text) : std::string("no text")) +
               ", the call path gives " + expected.call_text;
      }
      const JsonValue* is_error = member(result, "isError");
      // isError is the opposite of call_ok, so equal values are the mismatch.
      if (is_error == nullptr || is_error->type != Type::Boolean || is_error->boolean == expected.call_ok) {
        return "tools/call's isError says otherwise than the call path";
      }
      const JsonValue* structured = member(result, "structuredContent");
      // The text above must match byte for byte, while the structured copy only has to be the same
      // value once both are rewritten.
      if ((structured != nullptr) != expected.call_structured ||
          (structured != nullptr && cli::json_text(*structured) != normal(expected.call_text))) {
        return "tools/call's structuredContent is not the record";
      }
      return {};
    }
  }
  return {};
}

}  // namespace

std::string compare(const cli::McpTool& tool, const LineExpectation& expected, const std::string& answer) {
  if (!expected.answered) return answer.empty() ? std::string() : "the model expects no answer, got " + answer;
  if (answer.empty()) return "the model expects an answer, got none";
  // request() does not refuse an id that holds a lone surrogate, so the reader has to keep such
  // surrogates for the echoed id to be compared.
  const cli::Result<JsonValue, std::string> read =
      cli::read_json(answer, cli::default_json_depth, cli::LoneSurrogates::Keep);
  if (!read) return "the answer is no JSON: " + answer;
  if (!expected.batch) {
    if (expected.answers.size() != 1) return "the model expects one answer";
    return compare_one(tool, expected.answers.front(), *read);
  }
  if (read->type != Type::Array || read->items.size() != expected.answers.size()) {
    return "the batch's answers are not " + std::to_string(expected.answers.size()) + " in an array: " + answer;
  }
  // Answers must come in the order of the messages. Notifications and responses left no entry, so
  // i counts answers and not items of the batch.
  for (std::size_t i = 0; i < expected.answers.size(); ++i) {
    if (std::string why = compare_one(tool, expected.answers[i], read->items[i]); !why.empty()) {
      return "in the batch, answer " + std::to_string(i) + ": " + why;
    }
  }
  return {};
}

}  // namespace mcp_model
