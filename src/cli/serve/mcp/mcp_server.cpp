/*
 * Answers JSON-RPC messages of MCP, one per line, for a program whose commands are offered as MCP
 * tools. serve_mcp() reads bytes and hands them to McpSession::feed(), which cuts them into lines;
 * a line passes through answer_line(), answer_message() and answer_request() to a handler, and the
 * answer travels back up as a string, empty when nothing is to be sent. The session keeps the
 * unfinished line, the negotiated revision, the tool list once built, and the notes meant for
 * stderr. A request that needs a session is accepted after initialize has set version_, or when
 * its own _meta names the per-request revision.
 */
#include "cli/serve/mcp/mcp_server.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <optional>
#include <string>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/platform/streams.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/mcp/json_text.hpp"

namespace cli {
namespace {

// JSON-RPC's codes, and MCP's for a revision the server does not speak.
constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int method_not_found = -32601;
constexpr int invalid_params = -32602;
constexpr int unsupported_protocol_version = -32022;

constexpr std::string_view jsonrpc_version = "2.0";

// The revision negotiated per request, and the one that has JSON-RPC batches.
constexpr std::string_view per_request_version = "2026-07-28";
constexpr std::string_view batch_version = "2025-03-26";
// The handshake's answer to a revision it does not know: the newest it speaks.
constexpr std::string_view newest_handshake_version = "2025-11-25";

// The first two are looked up in the _meta of a request's parameters; the third is written into
// the _meta of a per-request result.
constexpr std::string_view version_key = "io.modelcontextprotocol/protocolVersion";
constexpr std::string_view capabilities_key = "io.modelcontextprotocol/clientCapabilities";
constexpr std::string_view server_info_key = "io.modelcontextprotocol/serverInfo";

constexpr std::string_view initialize_method = "initialize";
// The member of tools/call's parameters that the tool reads: a lone surrogate
// there is the tool's to refuse, by parameter.
constexpr std::string_view arguments_member = "arguments";

// One method: its name, its handler, and whether it needs a session (the
// handshake done, or the request of the per-request revision).
struct MethodHandler {
  std::string_view method;
  std::string (McpSession::*handle)(const McpRequest&);
  bool needs_session;
  std::string_view tool_member;  // a member of the parameters left to the tool, or empty
};

// initialize needs no session because it is what creates one. The tools/ methods need one, and
// tools/call alone leaves a member of its parameters to be checked later.
constexpr MethodHandler method_handlers[] = {
    {initialize_method, &McpSession::initialize, false, {}},        {"ping", &McpSession::ping, false, {}},
    {"server/discover", &McpSession::discover, false, {}},          {"tools/list", &McpSession::list_tools, true, {}},
    {"tools/call", &McpSession::call_tool, true, arguments_member},
};

// Where in `value` (named `place`) the first string or member name that is no
// Unicode text is: a lone surrogate that the reader kept. Empty when there is none.
std::string lone_surrogate_place(const JsonValue& value, const std::string& place, std::string_view skipped = {}) {
  switch (value.type) {
    case JsonValue::Type::String: return utf8::is_valid(value.text) ? std::string() : place;
    case JsonValue::Type::Array:
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        std::string found = lone_surrogate_place(value.items[i], place + "[" + std::to_string(i) + "]");
        if (!found.empty()) return found;
      }
      return {};
    case JsonValue::Type::Object:
      for (const JsonMember& member : value.members) {
        if (!skipped.empty() && member.name == skipped) continue;
        // The name itself can't be put into the path, because the path ends up in an error message
        // that has to be valid text; the enclosing object is named instead.
        if (!utf8::is_valid(member.name)) return place + " (a member's name)";
        std::string found = lone_surrogate_place(member.value, place + "." + member.name);
        if (!found.empty()) return found;
      }
      return {};
    case JsonValue::Type::Null:
    case JsonValue::Type::Boolean:
    case JsonValue::Type::Number: return {};
  }
  return {};
}

// Whether initialize may agree on this revision: any listed one except the per-request revision,
// which is chosen by a request's _meta and not by a handshake.
bool handshake_version(std::string_view version) {
  return version != per_request_version && std::find(std::begin(mcp_protocol_versions), std::end(mcp_protocol_versions),
                                                     version) != std::end(mcp_protocol_versions);
}

// An identifier as the request wrote it; null when there was none to tell.
void write_id(JsonWriter& out, const JsonValue* id) {
  if (id == nullptr) {
    out.null();
  } else {
    write_json_value(out, *id);
  }
}

// A null `id` pointer gives "id":null, the form for a message whose identifier is missing or
// unusable.
std::string error_reply(const JsonValue* id, int code, std::string_view message) {
  JsonWriter out;
  out.begin_object().key("jsonrpc").string(jsonrpc_version).key("id");
  write_id(out, id);
  out.key("error").begin_object().key("code").raw(std::to_string(code)).key("message").string(message);
  out.end_object().end_object();
  return out.take();
}

void write_server_info(JsonWriter& out, const McpTool& tool) {
  out.begin_object().key("name").string(tool.name).key("version").string(tool.version).end_object();
}

// listChanged is false in keeping with tools_array(), which builds the list once and keeps it for
// the whole session.
void write_capabilities(JsonWriter& out) {
  out.begin_object().key("tools").begin_object().key("listChanged").boolean(false).end_object().end_object();
}

// Opens a result: `{"jsonrpc":"2.0","id":ID,"result":{` and, for a request of
// the per-request revision, the members each of its results carries. The
// caller writes the result's own members and closes both objects.
void begin_result(JsonWriter& out, const JsonValue& id, bool per_request, const McpTool& tool) {
  out.begin_object().key("jsonrpc").string(jsonrpc_version).key("id");
  write_id(out, &id);
  out.key("result").begin_object();
  if (per_request) {
    out.key("resultType").string("complete");
    out.key("_meta").begin_object().key(server_info_key);
    write_server_info(out, tool);
    out.end_object();
  }
}

// Closes the two objects that begin_result() left open, the result and the message around it, so
// the caller must have closed whatever it opened in between.
std::string end_result(JsonWriter& out) {
  out.end_object().end_object();
  return out.take();
}

// Writes all of `text` to `fd`, which stays open for the next answer; errno's value after a failure, else 0.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const std::ptrdiff_t wrote = write_bytes(fd, text);
    if (wrote < 0 && errno == EINTR) continue;
    // A write that takes no bytes sets no errno, so it is reported as EIO; going round again could
    // loop forever.
    if (wrote <= 0) return wrote < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

// The carriage return counts as blank, so an empty line ended by CR LF is passed over like one
// ended by LF.
bool blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

McpSession::McpSession(const McpTool& tool) : tool_(tool) {}

// Takes input cut at any point: one call may hold several lines, or a piece of one. The piece
// after the last line feed waits in line_ for the next call. Answers come back in the order of
// their lines, each closed by a line feed.
std::string McpSession::feed(std::string_view bytes) {
  std::string answers;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view part = bytes.substr(0, end);
    // The line feed isn't counted, so a line of exactly max_mcp_message_size bytes is still
    // accepted. The test runs before the append, which keeps line_ from growing past the limit.
    if (!overlong_ && line_.size() + part.size() > max_mcp_message_size) {
      overlong_ = true;  // the rest of the line is skipped, never held
      line_.clear();
      line_.shrink_to_fit();
    }
    if (!overlong_) line_.append(part);
    // No line feed in this piece: either it is held in line_ or, for an overlong line, dropped,
    // and the line is answered when its end arrives.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    // Counted before the line is answered, so that the notes written meanwhile carry this line's
    // number, starting from the line just ended.
    ++line_number_;
    std::string answer;
    if (overlong_) {
      // Cleared at the line feed, so the next line is read normally. The oversized one gets a
      // single error however many pieces it came in, with a null id because its text was not kept.
      overlong_ = false;
      note("a message larger than " + std::to_string(max_mcp_message_size) + " bytes, skipped");
      answer = error_reply(nullptr, invalid_request,
                           "the message is larger than " + std::to_string(max_mcp_message_size) + " bytes");
    } else {
      answer = answer_line(line_);
      line_.clear();
    }
    if (!answer.empty()) answers += answer + '\n';
  }
  return answers;
}

// To be called once the input has ended. An overlong line has an empty line_, hence the test of
// both: it too is still owed its error.
std::string McpSession::finish() {
  // A last line without its line feed is answered as if it had one.
  if (!overlong_ && line_.empty()) return {};
  std::string answers = feed("\n");
  note("the input ended inside a line");
  return answers;
}

// Hands over the notes gathered so far and leaves none behind, so each is printed once.
std::string McpSession::take_notes() { return std::exchange(notes_, std::string()); }

void McpSession::note(std::string_view text) {
  notes_ += std::string(tool_.name) + ": mcp: line " + std::to_string(line_number_) + ": ";
  notes_ += text;
  notes_ += '\n';
}

// Returns the answer without a line feed, which feed() adds. Text that isn't JSON is answered with
// a null id, as no identifier could be read from it.
std::string McpSession::answer_line(std::string_view line) {
  if (blank(line)) return {};
  // A lone surrogate is kept, so that the request it is in can be answered.
  const Result<JsonValue, std::string> message = read_json(line, default_json_depth, LoneSurrogates::Keep);
  if (!message) {
    note("not JSON: " + message.error());
    return error_reply(nullptr, parse_error, "the message is not JSON: " + message.error());
  }
  return answer_message(*message, /*in_batch=*/false);
}

// Joins the answers into one array and leaves out messages that have none: a request, a
// notification and a request give "[first,third]". If no message is answered the result is empty,
// not "[]", so nothing is sent.
std::string McpSession::answer_batch(const JsonValue& batch) {
  if (batch.items.empty()) return error_reply(nullptr, invalid_request, "a batch holds at least one message");
  // Batches depend on the revision that initialize agreed on, so version_ must already be set; a
  // revision named in the _meta of a message inside the batch makes no difference here.
  if (version_ != batch_version) {
    note("a batch, refused");
    return error_reply(nullptr, invalid_request,
                       version_.empty() ? std::string("a batch before initialize")
                                        : "protocol revision " + version_ + " has no batches");
  }
  std::string answers;
  for (const JsonValue& message : batch.items) {
    std::string answer = answer_message(message, /*in_batch=*/true);
    if (answer.empty()) continue;
    answers += answers.empty() ? "[" : ",";
    answers += answer;
  }
  return answers.empty() ? answers : answers + "]";
}

// Checks the envelope of a message before its method is looked at. A batch comes back here once
// for each of its items with in_batch set, and an array found then is refused, so the recursion
// goes no deeper than that.
std::string McpSession::answer_message(const JsonValue& message, bool in_batch) {
  if (message.type == JsonValue::Type::Array) {
    if (in_batch) return error_reply(nullptr, invalid_request, "a batch inside a batch");
    return answer_batch(message);
  }
  if (message.type != JsonValue::Type::Object) {
    note("a message that is no object");
    return error_reply(nullptr, invalid_request, "a message is a JSON object");
  }
  const JsonValue* id = message.find("id");
  const JsonValue* method = message.find("method");
  // An "id" of null or of another type is present but not valid: the message isn't a notification
  // then, and its error goes out with a null id.
  const bool valid_id = id != nullptr && (id->type == JsonValue::Type::String || id->type == JsonValue::Type::Number);
  // Tested before the envelope's faults, so that a response is dropped even if its "jsonrpc"
  // member is wrong, rather than answered with an error.
  if (method == nullptr && id != nullptr && (message.find("result") != nullptr || message.find("error") != nullptr)) {
    note("a response to a request the server never sent, ignored");
    return {};
  }
  const JsonValue* jsonrpc = message.find("jsonrpc");
  std::optional<std::string> fault;
  if (jsonrpc == nullptr || jsonrpc->type != JsonValue::Type::String || jsonrpc->text != jsonrpc_version) {
    fault = "a message has \"jsonrpc\": \"" + std::string(jsonrpc_version) + "\"";
  } else if (method == nullptr || method->type != JsonValue::Type::String) {
    fault = "a request names its method in the string member \"method\"";
  } else if (id != nullptr && !valid_id) {
    fault = "a request's \"id\" is a string or a number";
  }
  // A missing method sets a fault in the chain above in any case; testing it here as well shows
  // that `method` can be dereferenced below.
  if (fault || method == nullptr) {
    const std::string why = fault.value_or("");
    // The presence of "method" separates a faulty notification, which stays unanswered, from an
    // object with neither member, which gets an error with a null id.
    if (id == nullptr && method != nullptr) {  // a notification is never answered, not even its faults
      note(why + "; a notification, ignored");
      return {};
    }
    note(why);
    return error_reply(valid_id ? id : nullptr, invalid_request, why);
  }
  const JsonValue* params = message.find("params");
  if (id == nullptr) return {};  // notifications/initialized, notifications/cancelled, ...: nothing to answer
  if (params != nullptr && params->type != JsonValue::Type::Object) {
    return error_reply(id, invalid_params, "the member \"params\" of a request is an object");
  }
  // The handshake decides whether batches are allowed at all, so it has to come in a message of
  // its own.
  if (in_batch && method->text == initialize_method) {
    return error_reply(id, invalid_request, "initialize is not part of a batch");
  }
  return answer_request(*id, method->text, params);
}

// The order of the checks matters: the handler is found first because it names the member that the
// surrogate check skips, and initialize leaves before _meta is read, so its request is never
// marked per-request.
std::string McpSession::answer_request(const JsonValue& id, std::string_view method, const JsonValue* params) {
  const MethodHandler* handler = nullptr;
  for (const MethodHandler& candidate : method_handlers) {
    if (candidate.method == method) handler = &candidate;
  }
  if (handler == nullptr) return error_reply(&id, method_not_found, "there is no method " + cli::quoted(method));
  if (params != nullptr) {
    const std::string place = lone_surrogate_place(*params, "params", handler->tool_member);
    if (!place.empty()) {
      note("a lone surrogate escape in " + place + ", refused");
      return error_reply(
          &id, invalid_params,
          "the string at " + place + " holds a lone surrogate escape (such as \\ud800), which is no Unicode character");
    }
  }
  McpRequest request{id, params, false};
  if (handler->method == initialize_method) return initialize(request);

  // The per-request revision: the request's _meta names it, and the client's capabilities.
  const JsonValue* meta = params != nullptr ? params->find("_meta") : nullptr;
  const JsonValue* requested =
      meta != nullptr && meta->type == JsonValue::Type::Object ? meta->find(version_key) : nullptr;
  // Naming a revision in _meta is enough to make the request a per-request one, whatever the
  // method, even ping. From here on it either meets that revision's rules or is refused.
  request.per_request = requested != nullptr;
  if (request.per_request) {
    if (requested->type != JsonValue::Type::String) {
      return error_reply(&id, invalid_params, "\"" + std::string(version_key) + "\" in \"_meta\" is a string");
    }
    // Revisions of the handshake are refused here too: "2025-11-25" in _meta gets this error,
    // whose data lists the one revision that can be named there.
    if (requested->text != per_request_version) {
      JsonWriter out;
      out.begin_object().key("jsonrpc").string(jsonrpc_version).key("id");
      write_id(out, &id);
      out.key("error").begin_object().key("code").raw(std::to_string(unsupported_protocol_version));
      out.key("message").string("unsupported protocol revision " + cli::quoted(requested->text));
      out.key("data").begin_object().key("supported").begin_array().string(per_request_version).end_array();
      out.key("requested").string(requested->text).end_object();
      out.end_object().end_object();
      return out.take();
    }
    const JsonValue* capabilities = meta->find(capabilities_key);
    if (capabilities == nullptr || capabilities->type != JsonValue::Type::Object) {
      return error_reply(&id, invalid_params,
                         "a request of revision " + std::string(per_request_version) + " carries \"" +
                             std::string(capabilities_key) + "\" in \"_meta\"");
    }
  }
  // A per-request call carries its own revision, so it passes without a handshake and leaves
  // version_ as it was.
  if (handler->needs_session && !request.per_request && version_.empty()) {
    note("a request before initialize, refused");
    return error_reply(&id, invalid_request,
                       "the session is not initialized: send initialize first, or name protocol revision " +
                           std::string(per_request_version) + " in the request's _meta");
  }
  return (this->*handler->handle)(request);
}

// Sets version_, which opens the session for later requests. A refused initialize leaves it empty,
// so the client can send another; after a successful one a second is an error.
std::string McpSession::initialize(const McpRequest& request) {
  if (!version_.empty()) return error_reply(&request.id, invalid_request, "initialize was answered already");
  const JsonValue* requested = request.params != nullptr ? request.params->find("protocolVersion") : nullptr;
  if (requested == nullptr || requested->type != JsonValue::Type::String) {
    return error_reply(&request.id, invalid_params, "initialize names the client's revision in \"protocolVersion\"");
  }
  // An unsupported revision isn't an error: the answer offers another one. A client that asks for
  // "2026-07-28" here is given "2025-11-25", since the handshake doesn't negotiate the per-request
  // revision.
  version_ = handshake_version(requested->text) ? requested->text : std::string(newest_handshake_version);
  JsonWriter out;
  begin_result(out, request.id, false, tool_);
  out.key("protocolVersion").string(version_).key("capabilities");
  write_capabilities(out);
  out.key("serverInfo");
  write_server_info(out, tool_);
  if (!tool_.instructions.empty()) out.key("instructions").string(tool_.instructions);
  return end_result(out);
}

std::string McpSession::ping(const McpRequest& request) {
  JsonWriter out;
  begin_result(out, request.id, request.per_request, tool_);
  return end_result(out);
}

std::string McpSession::discover(const McpRequest& request) {
  JsonWriter out;
  // Written in the per-request form even when the request named no revision, so the result carries
  // "resultType" and the server's info in either case.
  begin_result(out, request.id, true, tool_);
  out.key("supportedVersions").begin_array();
  for (std::string_view version : mcp_protocol_versions) out.string(version);
  out.end_array().key("capabilities");
  write_capabilities(out);
  out.key("ttlMs").number(0).key("cacheScope").string("public");
  return end_result(out);
}

// Builds the list at the first call and returns the kept text afterwards. An empty tools_array_
// means not yet built; that is unambiguous, because a program without tools still gives "[]". It
// fills tools_ as well, which call_tool() relies on.
const std::string& McpSession::tools_array() {
  if (!tools_array_.empty()) return tools_array_;
  tools_ = tools_of(*tool_.root);
  const Result<JsonValue, std::string> described = read_json(tools_json(*tool_.root, tool_.descriptions));
  const JsonValue* listed = described ? described->find("tools") : nullptr;
  JsonWriter out;
  out.begin_array();
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    const Tool& tool = tools_[i];
    // Pairs the two lists by position, so tools_json() must list the tools in the order of
    // tools_of(). If its text can't be read or has fewer entries, the tool falls back to the
    // command's own description and a schema that accepts any object.
    const JsonValue* listing = listed != nullptr && i < listed->items.size() ? &listed->items[i] : nullptr;
    const JsonValue* parameters = listing != nullptr ? listing->find("parameters") : nullptr;
    const JsonValue* description = listing != nullptr ? listing->find("description") : nullptr;
    std::string title;
    // The title is the command path joined by spaces: the words "remote" and "add" give "remote
    // add".
    for (std::string_view word : tool.path) title += (title.empty() ? "" : " ") + std::string(word);
    out.begin_object().key("name").string(tool.name).key("title").string(title);
    out.key("description").string(description != nullptr ? description->text : std::string(tool.command->about()));
    out.key("inputSchema");
    if (parameters != nullptr) {
      write_json_value(out, *parameters);
    } else {
      out.begin_object().key("type").string("object").end_object();
    }
    if (tool_.output_schema) {
      // The callback's text goes into the output as it stands, so it has to be one complete JSON
      // value. A callback that returns nothing leaves the member out.
      if (std::optional<std::string> schema = tool_.output_schema(tool)) out.key("outputSchema").raw(*schema);
    }
    if (tool_.hints) {
      const McpToolHints hints = tool_.hints(tool);
      out.key("annotations").begin_object().key("title").string(title);
      // An unset hint is left out rather than written as false, because a client reads a missing
      // hint as that hint's default.
      if (hints.read_only) out.key("readOnlyHint").boolean(*hints.read_only);
      if (hints.destructive) out.key("destructiveHint").boolean(*hints.destructive);
      if (hints.idempotent) out.key("idempotentHint").boolean(*hints.idempotent);
      if (hints.open_world) out.key("openWorldHint").boolean(*hints.open_world);
      out.end_object();
    }
    out.end_object();
  }
  out.end_array();
  tools_array_ = out.take();
  return tools_array_;
}

std::string McpSession::list_tools(const McpRequest& request) {
  // One page holds every tool, so no cursor was ever handed out to come back.
  if (request.params != nullptr && request.params->find("cursor") != nullptr) {
    return error_reply(&request.id, invalid_params, "the cursor names no page: every tool is on the first");
  }
  const std::string& tools = tools_array();
  JsonWriter out;
  begin_result(out, request.id, request.per_request, tool_);
  out.key("tools").raw(tools);
  if (request.per_request) out.key("ttlMs").number(0).key("cacheScope").string("public");
  return end_result(out);
}

// Failures take two forms. A malformed request or an unknown tool is a JSON-RPC error; arguments
// that to_argv() refuses, or a call that fails, give an ordinary result with isError true and the
// details in its text.
std::string McpSession::call_tool(const McpRequest& request) {
  const JsonValue& id = request.id;
  const JsonValue* params = request.params;
  const JsonValue* name = params != nullptr ? params->find("name") : nullptr;
  if (name == nullptr || name->type != JsonValue::Type::String) {
    return error_reply(&id, invalid_params, "tools/call names the tool in the string member \"name\"");
  }
  const JsonValue* arguments = params->find(arguments_member);
  if (arguments != nullptr && arguments->type != JsonValue::Type::Object) {
    return error_reply(&id, invalid_params, "the member \"arguments\" of tools/call is an object");
  }
  // Called for its effect on tools_, which is empty if the client calls a tool without having
  // listed them.
  static_cast<void>(tools_array());
  const bool known =
      std::any_of(tools_.begin(), tools_.end(), [&](const Tool& tool) { return tool.name == name->text; });
  if (!known) {
    std::vector<std::string_view> names;
    for (const Tool& tool : tools_) names.push_back(tool.name);
    std::string message = "there is no tool " + cli::quoted(name->text);
    if (const std::optional<std::string_view> near = closest_match(name->text, names)) {
      message += "; a similar tool exists: " + cli::quoted(*near);
    }
    return error_reply(&id, invalid_params, message);
  }

  // Rebuilds the call in the form to_argv() takes, {"tool":NAME,"arguments":{...}}, so other
  // members of the parameters, such as _meta, don't reach it. Absent arguments stay absent.
  JsonValue call;
  call.type = JsonValue::Type::Object;
  JsonValue tool_name;
  tool_name.type = JsonValue::Type::String;
  tool_name.text = name->text;
  call.members.push_back({"tool", std::move(tool_name)});
  if (arguments != nullptr) call.members.push_back({std::string(arguments_member), *arguments});
  const Result<std::vector<std::string>, CallError> args = to_argv(*tool_.root, tool_.name, call);
  // The tool runs only if a command line could be formed; otherwise the error's JSON stands in for
  // its output.
  const McpCallResult result = args ? tool_.call(*args) : McpCallResult{false, error_json(args.error())};

  JsonWriter out;
  begin_result(out, id, request.per_request, tool_);
  out.key("content").begin_array().begin_object().key("type").string("text").key("text").string(result.json);
  out.end_object().end_array();
  // The same JSON is sent twice, as text and as a value, but the value only for a successful call
  // whose result is marked structured.
  if (result.ok && result.structured) out.key("structuredContent").raw(result.json);
  out.key("isError").boolean(!result.ok);
  return end_result(out);
}

// Serves until the input ends or a read or write fails. Returns 0 after a normal end and
// write_failure_status after a failure on either side.
int serve_mcp(const McpTool& tool, int in_fd, int out_fd) {
  McpSession session(tool);
  char buffer[65536];
  // Notes go out before the answers they belong to, and a failure to write them is ignored; a
  // failure to write an answer ends the server, since the client would wait for it in vain.
  const auto flush = [&](const std::string& answers) {
    static_cast<void>(write_all(STDERR_FILENO, session.take_notes()));  // diagnostics are best effort
    const int error = write_all(out_fd, answers);
    if (error == 0) return 0;
    static_cast<void>(write_all(
        STDERR_FILENO, std::string(tool.name) + ": mcp: cannot write an answer: " + std::strerror(error) + "\n"));
    return write_failure_status;
  };
  while (true) {
    const std::ptrdiff_t got = read_bytes(in_fd, buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      static_cast<void>(write_all(
          STDERR_FILENO, std::string(tool.name) + ": mcp: cannot read the input: " + std::strerror(errno) + "\n"));
      return write_failure_status;
    }
    // End of input: a last line without a line feed is still answered, and a failure to write that
    // answer still shows in the status.
    if (got == 0) return flush(session.finish());
    if (const int status = flush(session.feed(std::string_view(buffer, static_cast<std::size_t>(got)))); status != 0) {
      return status;
    }
  }
}

}  // namespace cli
