#pragma once
/// @file
/// A tool built on the engine as a Model Context Protocol server over stdio:
/// JSON-RPC 2.0 messages, one a line, read from one file descriptor and
/// answered on another (README, "vorn as an MCP server").
///
/// Every subcommand that tools_of() lists is an MCP tool: `tools/list` gives
/// each as tools_json() describes it with McpTool::descriptions (the
/// description and the parameters' schema as `inputSchema`, as
/// `<TOOL>_DESCRIBE=tools` shows them), the tool's record schema as
/// `outputSchema`; `initialize` answers with McpTool::instructions; `tools/call` turns the call into
/// its command line (to_argv()) and hands it to McpTool::call, so that a call
/// is parsed exactly as the command line would be. A record comes back as
/// `structuredContent` and as text; a usage error as a result with `isError`
/// and the error's JSON as text, for the model to read and correct.
///
/// Protocol revisions: 2024-11-05, 2025-03-26, 2025-06-18 and 2025-11-25
/// through the `initialize` handshake (a request other than `ping` before it
/// is refused), and 2026-07-28 per request (the revision in each request's
/// `_meta`, `server/discover`; no handshake). JSON-RPC batches are served
/// under 2025-03-26, the one revision that has them, and refused otherwise.
/// A message is at most max_mcp_message_size bytes and nests at most
/// default_json_depth levels; a line that is not a message is answered with a
/// JSON-RPC error and the session goes on.
///
/// A request whose id can be read is always answered with that id. A lone
/// surrogate escape (`"\ud800"`, valid JSON text but no Unicode) does not make
/// a message unreadable: in a call's arguments it is the tool's refusal naming
/// the parameter (an `isError` result, as a command line's call would be),
/// anywhere else in the parameters an invalid-params error; an id that holds
/// one comes back as it was written.
///
/// Each method is one handler of the table in mcp_server.cpp, a public member
/// that a test can call alone with an McpRequest.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/mcp_tool.hpp"

namespace cli {

/// The largest message, in bytes without its line feed, that the server reads.
inline constexpr std::size_t max_mcp_message_size = std::size_t{1} << 20U;

/// The protocol revisions the server speaks, the newest first.
inline constexpr std::string_view mcp_protocol_versions[] = {"2026-07-28", "2025-11-25", "2025-06-18", "2025-03-26",
                                                             "2024-11-05"};

/// One request as a method's handler receives it: its id and parameters as
/// read, and whether it names the per-request revision in its `_meta`.
struct McpRequest {
  const JsonValue& id;       ///< the request's id, a string or a number
  const JsonValue* params;   ///< the request's "params", an object, or null when it has none
  bool per_request = false;  ///< the request is of revision 2026-07-28 (checked before a handler runs)
};

/// One MCP session: the bytes a client sends in, the answers out.
///
/// It does no input or output of its own, so that a test or a fuzzer can
/// drive it with any bytes; serve_mcp() connects it to file descriptors.
class McpSession {
 public:
  /// A session serving `tool`, which must outlive it.
  explicit McpSession(const McpTool& tool);
  /// The session keeps `tool` by reference: a temporary would be gone before the first request.
  explicit McpSession(McpTool&& tool) = delete;

  /// Reads `bytes`, the next part of the input, and returns the answers to
  /// the messages it completes: JSON-RPC messages, each ending in a line feed.
  [[nodiscard]] std::string feed(std::string_view bytes);
  /// The input has ended: the answer to a last line that had no line feed.
  [[nodiscard]] std::string finish();
  /// The diagnostics written since the last call, one line each, for standard error.
  [[nodiscard]] std::string take_notes();

  // The methods' handlers: each answers one request of its method (a JSON-RPC
  // message without its line feed), the checks common to every request done.
  /// `initialize`: agrees on a revision and gives the tool's instructions.
  [[nodiscard]] std::string initialize(const McpRequest& request);
  /// `ping`: an empty result.
  [[nodiscard]] std::string ping(const McpRequest& request);
  /// `server/discover`: the revisions and capabilities, for a per-request client.
  [[nodiscard]] std::string discover(const McpRequest& request);
  /// `tools/list`: every tool with its schemas, on one page.
  [[nodiscard]] std::string list_tools(const McpRequest& request);
  /// `tools/call`: the call's command line parsed by McpTool::call.
  [[nodiscard]] std::string call_tool(const McpRequest& request);

 private:
  std::string answer_line(std::string_view line);
  std::string answer_message(const JsonValue& message, bool in_batch);
  std::string answer_request(const JsonValue& id, std::string_view method, const JsonValue* params);
  std::string answer_batch(const JsonValue& batch);
  const std::string& tools_array();
  void note(std::string_view text);

  const McpTool& tool_;
  std::string line_;         // the part of a line read so far
  bool overlong_ = false;    // the line read so far is too long: skipped up to its end
  std::string version_;      // the revision initialize agreed on; empty before it
  std::vector<Tool> tools_;  // tools_of() the root
  std::string tools_array_;  // the tools as tools/list gives them, made at the first list
  std::string notes_;
  std::size_t line_number_ = 0;
};

/// Serves `tool` over MCP: reads messages from `in_fd` until it ends, writes
/// the answers to `out_fd` and diagnostics to standard error. Returns 0 at
/// the end of the input, write_failure_status when an answer could not be
/// written, and 74 too when the input could not be read.
[[nodiscard]] int serve_mcp(const McpTool& tool, int in_fd, int out_fd);

}  // namespace cli
