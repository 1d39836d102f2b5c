#pragma once
// A model of the MCP session (cli/serve/mcp/mcp_server.hpp) over JSON-RPC 2.0,
// for sessions drawn from fuzz input: which messages are answered, with
// which id, and with which error code or which result.
//
// - A batch (an array) is served only under the revision 2025-03-26; an
//   empty one, one before initialize, one under another revision and a batch
//   inside a batch are each one invalid-request error (-32600) with a null
//   id. A batch's answers are one array, in order, and a batch whose
//   messages are all notifications is not answered.
// - A message that is no object is an invalid request with a null id. An
//   object without a method that carries an id and a result or an error is a
//   response, and not answered. Otherwise a message without "jsonrpc": "2.0",
//   without a string method or with an id that is neither a string nor a
//   number is an invalid request, its id kept when it is a valid one, and a
//   notification (no id) is never answered, not even its faults.
// - A lone surrogate escape is kept by the reader, so a request whose id can
//   be read is answered with that id: a method the server lacks is -32601
//   first; then a lone surrogate in params (outside a call's arguments,
//   which the call refuses by parameter) is invalid params.
// - params that are no object are invalid params (-32602); initialize inside
//   a batch is an invalid request.
// - initialize, once: the revision asked for when the handshake speaks it
//   (2024-11-05 to 2025-11-25), else 2025-11-25; a second one is an invalid
//   request, one without a string "protocolVersion" invalid params.
// - Any other request that names a revision in params._meta is of the
//   per-request revision: a revision that is not a string is invalid params,
//   one other than 2026-07-28 is -32022, one without the client's
//   capabilities object invalid params; its results carry "resultType".
// - ping and server/discover always answer; tools/list and tools/call
//   before initialize, without a per-request revision, are invalid requests.
// - tools/list with a cursor is invalid params; else every tool of
//   tools_of(), in order, with its parameters' schema from tools_json() as
//   inputSchema (a parameter without a description of its own given the
//   tool's) and the tool's record schema as outputSchema.
// - tools/call without a string name, with arguments that are no object or
//   naming no tool is invalid params; else the answer holds, as text, the
//   call's record or error as to_argv() and the tool's call give it,
//   isError when it is an error, and the record as structuredContent.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/serve/mcp/mcp_tool.hpp"

namespace mcp_model {

// What one request is answered with.
struct Expected {
  std::string id = "null";  // as JSON text
  int code = 0;             // 0: a result
  enum class Result : unsigned char { None, Initialize, Ping, Discover, List, Call } result = Result::None;
  bool per_request = false;
  std::string version{};    // initialize's revision
  std::string call_text{};  // tools/call: the record or error, as text
  bool call_ok = false;
  bool call_structured = false;
};

// What one line is answered with: nothing, one answer, or a batch's array.
struct LineExpectation {
  bool answered = false;
  bool batch = false;
  std::vector<Expected> answers{};
};

class Session {
 public:
  explicit Session(const cli::McpTool& tool) : tool_(tool) {}
  // The expectation for one line that holds `message`, and the model's state after it.
  [[nodiscard]] LineExpectation line(const cli::JsonValue& message);

 private:
  std::optional<Expected> message(const cli::JsonValue& message, bool in_batch);
  Expected request(const cli::JsonValue& id, const std::string& method, const cli::JsonValue* params);

  const cli::McpTool& tool_;
  std::string version_;
};

// The expectation for a line that is not JSON: a parse error (-32700), null id.
[[nodiscard]] LineExpectation not_json();

// Checks `answer`, one line the server wrote (no line feed), against the
// expectation of `tool`; returns what differs, or an empty text.
[[nodiscard]] std::string compare(const cli::McpTool& tool, const LineExpectation& expected, const std::string& answer);

}  // namespace mcp_model
