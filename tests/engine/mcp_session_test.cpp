// The MCP server's protocol core (cli::McpSession) on the toy grammar: the
// handshake and its revisions, the per-request revision 2026-07-28, batches,
// framing and limits, tools/list and tools/call. The answers are read back with
// the engine's JSON reader.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/base/json/json_writer.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/json_text.hpp"
#include "cli/serve/mcp/mcp_server.hpp"
#include "toy_grammar.hpp"

namespace {

using cli::JsonValue;

// A function-local static, built on first use and kept to the program's end. toy_tool() stores its
// address, so a temporary command here would leave the tool with a dangling pointer.
const cli::Command& root() {
  static const cli::Command command = toy::grammar();
  return command;
}

// The toy's record: the words of the command line it parsed, or the parse's JSON error in the call's terms.
cli::McpCallResult toy_call(const std::vector<std::string>& args) {
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root(), args);
  // The first member tells success from failure, and the second is the JSON text for either case.
  // A failed parse goes through call_error() first, so that its message speaks of the call's
  // parameters.
  if (!parsed) return {false, cli::error_json(cli::call_error(root(), args, parsed.error()))};
  cli::JsonWriter out;
  // Recording the words themselves lets a test see exactly which command line a call was turned
  // into.
  out.begin_object().key("words").begin_array();
  for (const std::string& word : args) out.string(word);
  out.end_array().end_object();
  return {true, out.take()};
}

// A tool with the required parts set and without instructions, hints or descriptions; the tests
// that need those add them to their own copy before making a session from it.
cli::McpTool toy_tool() {
  cli::McpTool tool;
  tool.root = &root();
  tool.name = "toy";
  tool.version = "2.4.0";
  tool.call = toy_call;
  tool.output_schema = [](const cli::Tool& called) -> std::optional<std::string> {
    // echo alone has no output schema, so one listing covers both a tool with outputSchema and one
    // without.
    if (called.name == "echo") return std::nullopt;
    return R"({"type":"object","required":["words"]})";
  };
  return tool;
}

// Unreadable text is recorded as a failure and an empty value is returned, so the test goes on and
// its later lookups give <missing>.
JsonValue read(std::string_view text) {
  cli::Result<JsonValue, std::string> value = cli::read_json(text);
  EXPECT_TRUE(value) << text;
  return value ? *value : JsonValue{};
}

// The session's answers to `lines`, each read as JSON; every answer is one line.
std::vector<JsonValue> answers(cli::McpSession& session, const std::vector<std::string>& lines) {
  // Joins the lines into one input and feeds it in a single call, so the answers to several
  // messages come back together and are split at their line feeds. A piece without a line feed at
  // the end is a failure and ends the loop, since find() then gives npos and end + 1 would wrap to
  // 0.
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  const std::string output = session.feed(input);
  std::vector<JsonValue> read_back;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    EXPECT_NE(end, std::string::npos) << "an answer without its line feed";
    if (end == std::string::npos) break;
    read_back.push_back(read(std::string_view(output).substr(start, end - start)));
    start = end + 1;
  }
  return read_back;
}

// For a line that must have exactly one answer. With none, an empty value is returned after the
// recorded failure, because front() on an empty vector is undefined.
JsonValue answer(cli::McpSession& session, const std::string& line) {
  std::vector<JsonValue> all = answers(session, {line});
  EXPECT_EQ(all.size(), 1U) << line;
  return all.empty() ? JsonValue{} : all.front();
}

// The id and params are pasted in as raw JSON, so a string id has to bring its own quotes. Empty
// params leave the member out, which differs from passing {}: request("1", "ping") gives
// {"jsonrpc":"2.0","id":1,"method":"ping"}.
std::string request(std::string_view id, std::string_view method, std::string_view params = "") {
  std::string text = R"({"jsonrpc":"2.0","id":)" + std::string(id) + R"(,"method":")" + std::string(method) + '"';
  if (!params.empty()) text += R"(,"params":)" + std::string(params);
  return text + "}";
}

// The id is fixed at 0, which the handshake test relies on when it checks the answer's id.
std::string initialize(std::string_view version) {
  return request("0", "initialize",
                 R"({"protocolVersion":")" + std::string(version) +
                     R"(","capabilities":{},"clientInfo":{"name":"test","version":"1"}})");
}

// A member without the braces around it, so that a caller can put it into a params object, with
// other members beside it if needed.
constexpr std::string_view per_request_meta =
    R"("_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28","io.modelcontextprotocol/clientCapabilities":{}})";

// Follows the names down through nested objects and gives the text found there, or <missing> as
// soon as one is absent. Strings and numbers come back as their bare text and other values as
// JSON, so the string "1" and the number 1 look the same here; a test that must tell them apart
// compares the raw output.
std::string text_at(const JsonValue& value, std::initializer_list<std::string_view> path) {
  const JsonValue* at = &value;
  for (std::string_view name : path) {
    at = at->find(name);
    if (at == nullptr) return "<missing>";
  }
  return at->type == JsonValue::Type::String || at->type == JsonValue::Type::Number ? at->text : cli::json_text(*at);
}

// An answer that is a result has no error member and gives <missing>, so comparing with a code
// also checks that the answer is an error.
std::string error_code(const JsonValue& message) { return text_at(message, {"error", "code"}); }

TEST(McpSession, TheHandshakeAgreesOnTheClientsRevisionOrOffersTheNewest) {
  // A known handshake revision is echoed, and others get 2025-11-25. That includes 2026-07-28: it
  // is served per request through _meta and cannot be agreed on in a handshake.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"2024-11-05", "2024-11-05"}, {"2025-03-26", "2025-03-26"}, {"2025-06-18", "2025-06-18"},
      {"2025-11-25", "2025-11-25"}, {"2026-07-28", "2025-11-25"}, {"2030-01-01", "2025-11-25"},
      {"", "2025-11-25"},
  };
  const cli::McpTool tool = toy_tool();
  for (const auto& [asked, agreed] : cases) {
    // A new session for each case, since a session accepts one handshake and would refuse the
    // next.
    cli::McpSession session(tool);
    const JsonValue reply = answer(session, initialize(asked));
    EXPECT_EQ(text_at(reply, {"result", "protocolVersion"}), agreed) << asked;
    EXPECT_EQ(text_at(reply, {"result", "serverInfo"}), R"({"name":"toy","version":"2.4.0"})");
    EXPECT_EQ(text_at(reply, {"result", "capabilities"}), R"({"tools":{"listChanged":false}})");
    EXPECT_EQ(text_at(reply, {"id"}), "0");
  }
}

TEST(McpSession, BeforeTheHandshakeOnlyPingAndPerRequestCallsAreServed) {
  const cli::McpTool tool = toy_tool();
  // One session runs through the whole test, so the order of the steps matters: the checks before
  // initialize need it not to have happened yet.
  cli::McpSession session(tool);
  EXPECT_EQ(error_code(answer(session, request("1", "tools/list"))), "-32600");
  EXPECT_EQ(error_code(answer(session, request("2", "tools/call", R"({"name":"send"})"))), "-32600");
  EXPECT_EQ(text_at(answer(session, request("3", "ping")), {"result"}), "{}");
  // An unknown method is reported as unknown, not as a missing handshake, so the client learns the
  // real reason.
  EXPECT_EQ(error_code(answer(session, request("4", "no/such"))), "-32601");
  // A notification is never answered, before the handshake or after.
  EXPECT_TRUE(answers(session, {R"({"jsonrpc":"2.0","method":"notifications/initialized"})"}).empty());

  // The _meta member carries the revision, so this request is served where the plain tools/list
  // above was refused. Its result also has the members that belong to the per-request revision,
  // among them resultType and the cache hints.
  const JsonValue listed = answer(session, request("5", "tools/list", "{" + std::string(per_request_meta) + "}"));
  EXPECT_EQ(text_at(listed, {"result", "resultType"}), "complete");
  EXPECT_EQ(text_at(listed, {"result", "cacheScope"}), "public");
  EXPECT_EQ(text_at(listed, {"result", "ttlMs"}), "0");
  EXPECT_EQ(text_at(listed, {"result", "_meta", "io.modelcontextprotocol/serverInfo", "name"}), "toy");

  // The handshake is still to come, once.
  EXPECT_EQ(text_at(answer(session, initialize("2025-06-18")), {"result", "protocolVersion"}), "2025-06-18");
  // A second initialize is refused even with the same revision, and the next line shows that the
  // session still works under the first one.
  EXPECT_EQ(error_code(answer(session, initialize("2025-06-18"))), "-32600");
  EXPECT_NE(text_at(answer(session, request("6", "tools/list")), {"result", "tools"}), "<missing>");
}

TEST(McpSession, ThePerRequestRevisionIsCheckedOnEachRequest) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  // Answered without a handshake and without _meta, since a client may ask this to find out which
  // revisions it can use.
  const JsonValue discovered = answer(session, request("1", "server/discover"));
  EXPECT_EQ(text_at(discovered, {"result", "supportedVersions"}),
            R"(["2026-07-28","2025-11-25","2025-06-18","2025-03-26","2024-11-05"])");
  EXPECT_EQ(text_at(discovered, {"result", "capabilities"}), R"({"tools":{"listChanged":false}})");
  EXPECT_EQ(text_at(discovered, {"result", "resultType"}), "complete");

  const JsonValue unknown = answer(
      session,
      request(
          "2", "tools/list",
          R"({"_meta":{"io.modelcontextprotocol/protocolVersion":"2099-01-01","io.modelcontextprotocol/clientCapabilities":{}}})"));
  EXPECT_EQ(error_code(unknown), "-32022");
  // The list names the per-request revision alone, unlike supportedVersions above: the older
  // revisions are reached through the handshake and would be refused in _meta.
  EXPECT_EQ(text_at(unknown, {"error", "data"}), R"({"supported":["2026-07-28"],"requested":"2099-01-01"})");
  // The revision is known here but the client's capabilities are missing, so the fault lies in the
  // params and gets -32602 in place of the version error.
  EXPECT_EQ(
      error_code(answer(session, request("3", "tools/list",
                                         R"({"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28"}})"))),
      "-32602");
  EXPECT_EQ(error_code(answer(
                session, request("4", "tools/list", R"({"_meta":{"io.modelcontextprotocol/protocolVersion":7}})"))),
            "-32602");
  // Under the per-request revision even a ping's result has a resultType; a plain ping is answered
  // with an empty object.
  const JsonValue pinged = answer(session, request("5", "ping", "{" + std::string(per_request_meta) + "}"));
  EXPECT_EQ(text_at(pinged, {"result", "resultType"}), "complete");
}

TEST(McpSession, BatchesAreServedUnderTheOneRevisionThatHasThem) {
  const cli::McpTool tool = toy_tool();
  // Four messages, of which the notification gets no answer. The three replies therefore belong to
  // ids 1, 2 and 0, in the order of the requests.
  const std::string batch = "[" + request("1", "ping") + R"(,{"jsonrpc":"2.0","method":"notifications/progress"},)" +
                            request("2", "no/such") + "," + initialize("2025-03-26") + "]";
  {
    cli::McpSession session(tool);
    // A refused batch gets one error object, not an array of errors; error_code() would give
    // <missing> for an array.
    EXPECT_EQ(error_code(answer(session, batch)), "-32600");  // before the handshake
    static_cast<void>(answer(session, initialize("2025-03-26")));
    const JsonValue replies = answer(session, batch);
    ASSERT_EQ(replies.type, JsonValue::Type::Array);
    ASSERT_EQ(replies.items.size(), 3U);
    EXPECT_EQ(text_at(replies.items[0], {"id"}), "1");
    EXPECT_EQ(error_code(replies.items[1]), "-32601");
    EXPECT_EQ(error_code(replies.items[2]), "-32600");  // initialize is never part of a batch
    // A batch of notifications alone produces no output at all, not an empty array.
    EXPECT_TRUE(answers(session, {R"([{"jsonrpc":"2.0","method":"notifications/progress"}])"}).empty());
    EXPECT_EQ(error_code(answer(session, "[]")), "-32600");
    // The inner array is one faulty member of a valid batch, so its error comes inside an array.
    // The empty batch above has no member to answer for and gets a single error object.
    EXPECT_EQ(error_code(answer(session, "[[" + request("3", "ping") + "]]").items.at(0)), "-32600");
  }
  // The other handshake revisions refuse the batch as a whole. None of its requests is answered by
  // itself, so the one error has the id null.
  for (std::string_view version : {"2024-11-05", "2025-06-18", "2025-11-25"}) {
    cli::McpSession session(tool);
    static_cast<void>(answer(session, initialize(version)));
    const JsonValue refused = answer(session, batch);
    EXPECT_EQ(error_code(refused), "-32600") << version;
    EXPECT_EQ(text_at(refused, {"id"}), "null");
  }
}

TEST(McpSession, MalformedMessagesAreAnsweredAndTheSessionGoesOn) {
  // The first four cannot be read as JSON: plain words, an object cut short, a byte that is not
  // UTF-8, and 65 nested arrays, which are well formed but too deep for the reader. The rest are
  // readable but are no valid request (-32600), or are a request whose params have the wrong type
  // (-32602).
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "-32700"},
      {R"({"jsonrpc":"2.0","id":1,"method":"ping")", "-32700"},
      {"\"\xff\"", "-32700"},
      {std::string(65, '[') + std::string(65, ']'), "-32700"},
      {"null", "-32600"},
      {R"({"id":1,"method":"ping"})", "-32600"},
      {R"({"jsonrpc":"2.0","id":1})", "-32600"},
      {R"({"jsonrpc":"2.0","id":1,"method":7})", "-32600"},
      {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", "-32600"},
      {R"({"jsonrpc":"2.0","id":[1],"method":"ping"})", "-32600"},
      {R"({"jsonrpc":"2.0","id":1,"method":"ping","params":"x"})", "-32602"},
  };
  const cli::McpTool tool = toy_tool();
  // The session is shared by the cases on purpose: the ping after each faulty line shows that
  // nothing of it is left behind to disturb the next message.
  cli::McpSession session(tool);
  for (const auto& [line, code] : cases) {
    EXPECT_EQ(error_code(answer(session, line)), code) << line;
    EXPECT_EQ(text_at(answer(session, request("\"still\"", "ping")), {"id"}), "still") << line;
  }
  // Responses and faulty notifications get no answer.
  EXPECT_TRUE(
      answers(session, {R"({"jsonrpc":"2.0","id":5,"result":{}})", R"({"jsonrpc":"1.0","method":"x"})", "", " \r"})
          .empty());
  // What the session has to say about such messages comes through this call and is not mixed into
  // the answers that feed() returns.
  EXPECT_FALSE(session.take_notes().empty());
}

TEST(McpSession, IdentifiersComeBackAsWritten) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds, and 1e3 would
  // come back as 1000 if it were converted. Both show that a number id is kept as text.
  for (std::string_view id : {"0", "-3", "18446744073709551616", "1e3", "\"a\\u00e9\"", "\"\""}) {
    const std::string reply = session.feed(request(id, "ping") + "\n");
    // The escaped letter returns as its two UTF-8 bytes, which is the same JSON string in another
    // spelling, so this one id has an expectation of its own.
    EXPECT_EQ(reply, R"({"jsonrpc":"2.0","id":)" + std::string(id == "\"a\\u00e9\"" ? "\"a\xc3\xa9\"" : id) +
                         R"(,"result":{}})" + "\n");
  }
}

TEST(McpSession, ALineIsAMessageHoweverTheBytesArrive) {
  const cli::McpTool tool = toy_tool();
  // The first line ends in CR LF and the second in LF alone, so both endings are covered, whole
  // and byte by byte.
  const std::string input = initialize("2025-11-25") + "\r\n" + request("1", "tools/list") + "\n";
  cli::McpSession whole(tool);
  const std::string expected = whole.feed(input);
  cli::McpSession bytewise(tool);
  std::string got;
  // The view points at the loop's own byte, which is gone after the iteration, so feed() has to
  // keep its own copy of an unfinished line.
  for (char byte : input) got += bytewise.feed(std::string_view(&byte, 1));
  EXPECT_EQ(got, expected);
  // One line feed for each of the two requests: an answer has none inside it, not even the long
  // tools list.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 2);

  // The input ends inside a message: it is answered as it stands.
  cli::McpSession cut(tool);
  // Without a line feed the message may still grow, so nothing is answered until finish() says
  // that no more input comes. finish() uses the message up, and a second call has nothing to
  // answer.
  EXPECT_EQ(cut.feed(request("2", "ping")), "");
  EXPECT_EQ(cut.finish(), R"({"jsonrpc":"2.0","id":2,"result":{}})"
                          "\n");
  EXPECT_EQ(cut.finish(), "");
}

TEST(McpSession, AnOverlongMessageIsRefusedWithoutBeingHeld) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  const std::string chunk(64 * 1024, 'x');
  std::string output = session.feed(R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"x":")");
  // The loop runs while sent is at most the limit, so the last chunk takes the total past it
  // whether or not the limit is a multiple of 64 KiB. Output is collected on the way, since the
  // refusal may come before the line ends.
  for (std::size_t sent = 0; sent <= cli::max_mcp_message_size; sent += chunk.size()) output += session.feed(chunk);
  // Closes the refused message and sends a ping in the same piece. The ping is answered, so
  // skipping ends at the line feed and does not swallow what follows.
  output += session.feed("\"}}\n" + request("2", "ping") + "\n");
  const std::size_t first = output.find('\n');
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(error_code(read(output.substr(0, first))), "-32600");
  // The rest of the output is exactly the ping's answer, so the overlong message was refused once
  // and not once per chunk.
  EXPECT_EQ(output.substr(first + 1), R"({"jsonrpc":"2.0","id":2,"result":{}})"
                                      "\n");
  // One byte under the limit is read.
  cli::McpSession under(tool);
  // request() adds its closing brace after the params, and here that brace lands inside the open
  // string x, where it is just one more character.
  std::string line = request("3", "ping", R"({"x":")");
  // The 3 taken off are the bytes that close the string, the params and the message, so the line
  // comes out at exactly the limit, its line feed not counted, and is still served.
  line += std::string(cli::max_mcp_message_size - line.size() - 3, 'y') + "\"}}";
  ASSERT_EQ(line.size(), cli::max_mcp_message_size);
  EXPECT_EQ(under.feed(line + "\n"), R"({"jsonrpc":"2.0","id":3,"result":{}})"
                                     "\n");
}

TEST(McpSession, ToolsListGivesEveryToolWithItsSchemas) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  static_cast<void>(answer(session, initialize("2025-11-25")));
  const JsonValue listed = answer(session, request("1", "tools/list", "{}"));
  // Points into listed, which therefore has to stay alive and unchanged while the tools are
  // compared.
  const JsonValue* tools = listed.find("result")->find("tools");
  // The expected list comes from the same grammar through tools_json(), so a new toy command needs
  // no change here. The two documents differ in one name: parameters there is inputSchema in the
  // session's list.
  const JsonValue described = read(cli::tools_json(root()));
  const std::vector<JsonValue>& expected = described.find("tools")->items;
  ASSERT_EQ(tools->items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const JsonValue& listed_tool = tools->items[i];
    const std::string name = text_at(expected[i], {"name"});
    EXPECT_EQ(text_at(listed_tool, {"name"}), name);
    EXPECT_EQ(text_at(listed_tool, {"description"}), text_at(expected[i], {"description"}));
    EXPECT_EQ(text_at(listed_tool, {"inputSchema"}), text_at(expected[i], {"parameters"}));
    EXPECT_EQ(text_at(listed_tool, {"outputSchema"}),
              name == "echo" ? "<missing>" : R"({"type":"object","required":["words"]})");
    EXPECT_EQ(listed_tool.find("annotations"), nullptr);  // the toy gives no hints
  }
  // The title keeps the words of the command's path with a space between them, while a name to
  // call, such as live_start, joins them with an underscore.
  EXPECT_EQ(text_at(tools->items.back(), {"title"}), "live stop");
  EXPECT_EQ(error_code(answer(session, request("2", "tools/list", R"({"cursor":"x"})"))), "-32602");

  cli::McpTool hinted = toy_tool();
  // Each hint has three states. The two left at nullopt are missing from the annotations, while
  // open_world is written out as false, so an unset hint is not the same as a false one.
  hinted.hints = [](const cli::Tool& /*tool*/) {
    return cli::McpToolHints{
        .read_only = true, .destructive = std::nullopt, .idempotent = std::nullopt, .open_world = false};
  };
  cli::McpSession with_hints(hinted);
  static_cast<void>(answer(with_hints, initialize("2025-11-25")));
  const std::string tools_text = text_at(answer(with_hints, request("1", "tools/list")), {"result", "tools"});
  EXPECT_NE(tools_text.find(R"("annotations":{"title":"poll","readOnlyHint":true,"openWorldHint":false})"),
            std::string::npos);
}

TEST(McpSession, ToolsCallRunsTheCommandLineTheCallStandsFor) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  static_cast<void>(answer(session, initialize("2025-11-25")));

  // The id -x looks like an option. It is placed after --, so the parser reads it as the
  // positional it was given as, and the options go before that, with limit joined to its value by
  // '='.
  const JsonValue called =
      answer(session, request("1", "tools/call", R"({"name":"poll","arguments":{"id":"-x","limit":3,"once":true}})"));
  const JsonValue* result = called.find("result");
  ASSERT_NE(result, nullptr);
  const std::string record = R"({"words":["toy","poll","--once","--limit=3","--","-x"]})";
  EXPECT_EQ(text_at(*result, {"structuredContent"}), record);
  // The content repeats the record as text: the JSON is written into a JSON string, so its quotes
  // are escaped once more.
  std::string record_text;
  cli::append_json_string(record_text, record);
  EXPECT_EQ(text_at(*result, {"content"}), R"([{"type":"text","text":)" + record_text + "}]");
  EXPECT_EQ(text_at(*result, {"isError"}), "false");

  // The parse's own error, as a result the caller can read.
  const JsonValue missing = answer(session, request("2", "tools/call", R"({"name":"live_start"})"));
  EXPECT_EQ(text_at(missing, {"result", "isError"}), "true");
  // A failure has no structuredContent, since the error does not follow the tool's output schema.
  // The error's JSON is in the content's text, which is why it takes a second read() to look
  // inside.
  EXPECT_EQ(missing.find("result")->find("structuredContent"), nullptr);
  const JsonValue error = read(missing.find("result")->find("content")->items.at(0).find("text")->text);
  EXPECT_EQ(text_at(error, {"kind"}), "missing_required_argument");

  // A call no command line can stand for: a result too, not a protocol error.
  const JsonValue wrong = answer(session, request("3", "tools/call", R"({"name":"poll","arguments":{"id":5}})"));
  EXPECT_EQ(text_at(wrong, {"result", "isError"}), "true");
  // The id was a number where the parameter wants a string. The error still has the shape of a
  // command line's error, with the exit status 2.
  EXPECT_EQ(text_at(read(wrong.find("result")->find("content")->items.at(0).find("text")->text), {"exit_status"}), "2");

  // What is not a call at all is a protocol error.
  EXPECT_EQ(error_code(answer(session, request("4", "tools/call", R"({"name":"no_such"})"))), "-32602");
  EXPECT_EQ(text_at(answer(session, request("4", "tools/call", R"({"name":"live_strat"})")), {"error", "message"}),
            "there is no tool 'live_strat'; a similar tool exists: 'live_start'");
  // Without a name there is no tool to run, and in the next case the arguments are an array and
  // not an object. Both are refused before any command line is built.
  EXPECT_EQ(error_code(answer(session, request("5", "tools/call", R"({"arguments":{}})"))), "-32602");
  EXPECT_EQ(error_code(answer(session, request("6", "tools/call", R"({"name":"poll","arguments":[]})"))), "-32602");
  EXPECT_EQ(error_code(answer(session, request("7", "tools/call", R"({"name":"_sync"})"))), "-32602");  // hidden
}

// Each method's handler answers a request alone, without the session's framing.
TEST(McpSession, EachHandlerAnswersItsRequestAlone) {
  // The instructions and descriptions are set before the session is made from the tool.
  cli::McpTool tool = toy_tool();
  tool.instructions = "Calls only parse.";
  tool.descriptions = {
      .lead = "Parses:",
      .parameter = [](const cli::Tool& called, std::string_view parameter) -> std::optional<std::string> {
        if (called.name == "poll" && parameter == "id") return "The perch polled.";
        return std::nullopt;
      }};
  cli::McpSession session(tool);
  // The handlers take the id as a parsed value and the params by pointer, with nullptr for a
  // request without params. Both are locals here, so they outlive the calls.
  const JsonValue id = read("7");
  const JsonValue initialize_params = read(R"({"protocolVersion":"2025-06-18"})");

  const JsonValue initialized = read(session.initialize({id, &initialize_params}));
  EXPECT_EQ(text_at(initialized, {"id"}), "7");
  EXPECT_EQ(text_at(initialized, {"result", "protocolVersion"}), "2025-06-18");
  EXPECT_EQ(text_at(initialized, {"result", "instructions"}), "Calls only parse.");
  EXPECT_EQ(text_at(read(session.ping({id, nullptr})), {"result"}), "{}");
  EXPECT_EQ(text_at(read(session.discover({id, nullptr})), {"result", "supportedVersions"}),
            R"(["2026-07-28","2025-11-25","2025-06-18","2025-03-26","2024-11-05"])");

  const JsonValue listed = read(session.list_tools({id, nullptr}));
  const JsonValue& poll = listed.find("result")->find("tools")->items.at(0);
  // The lead is put before the command's own about text with one space between them.
  EXPECT_EQ(text_at(poll, {"description"}), "Parses: Wait for messages");
  EXPECT_EQ(text_at(poll, {"inputSchema", "properties", "id", "description"}), "The perch polled.");
  // A parameter with help keeps its own; one without and not described stays without.
  EXPECT_EQ(text_at(poll, {"inputSchema", "properties", "mode", "description"}), "<missing>");
  // Every tool as the tools' description (<TOOL>_DESCRIBE=tools) gives it with the same descriptions.
  const JsonValue described = read(cli::tools_json(root(), tool.descriptions));
  const std::vector<JsonValue>& listed_tools = listed.find("result")->find("tools")->items;
  ASSERT_EQ(listed_tools.size(), described.find("tools")->items.size());
  for (std::size_t i = 0; i < listed_tools.size(); ++i) {
    const JsonValue& from_describe = described.find("tools")->items[i];
    // Adds the tool's name to a failure within this iteration; without it the message would not
    // tell which tool differs.
    SCOPED_TRACE(text_at(from_describe, {"name"}));
    EXPECT_EQ(text_at(listed_tools[i], {"description"}), text_at(from_describe, {"description"}));
    EXPECT_EQ(text_at(listed_tools[i], {"inputSchema"}), text_at(from_describe, {"parameters"}));
  }

  const JsonValue call_params = read(R"({"name":"poll","arguments":{"id":"bob"}})");
  // The handler's return value is the bare answer, ready for read() without splitting lines first.
  EXPECT_EQ(text_at(read(session.call_tool({id, &call_params})), {"result", "isError"}), "false");

  const cli::McpTool plain_tool = toy_tool();
  cli::McpSession plain(plain_tool);
  // A tool without instructions leaves the member out and does not send an empty one.
  EXPECT_EQ(text_at(read(plain.initialize({id, &initialize_params})), {"result", "instructions"}), "<missing>");
}

// The tools' descriptions: the lead before every about text, and a note in
// place of missing help, before the rules the schema cannot say; help given
// in the grammar wins, and a tool with no descriptions is described by its tree alone.
TEST(ToolDescriptions, FillWhatTheGrammarLeavesWithoutHelp) {
  cli::Command tree("t");
  // Three arguments for three cases: key has neither help nor a rule, size has a rule but no help,
  // and tag has help of its own and a rule about its environment variable.
  cli::Command& get = tree.add_subcommand("get");
  get.with_about("Get one");
  get.add_arg(cli::Arg::positional("key", "KEY").with_required());
  get.add_arg(cli::Arg::option("size", "N").with_kind(cli::ValueKind::U64));
  get.add_arg(cli::Arg::option("tag", "TAG").with_env("T_TAG").with_help("A tag"));
  // The function gives a note for any parameter of get, tag included, so the missing note on tag
  // below shows that the grammar's help wins.
  const cli::ToolDescriptions descriptions{
      .lead = "Reads only.", .parameter = [](const cli::Tool& tool, std::string_view id) -> std::optional<std::string> {
        if (tool.name != "get") return std::nullopt;
        return "Note on " + std::string(id) + ".";
      }};
  // The tool is copied out on purpose: the document is a temporary that ends with this statement,
  // and a reference into it would dangle.
  const JsonValue with = read(cli::tools_json(tree, descriptions)).find("tools")->items.at(0);
  EXPECT_EQ(text_at(with, {"description"}), "Reads only. Get one");
  EXPECT_EQ(text_at(with, {"parameters", "properties", "key", "description"}), "Note on key.");
  // The note takes the place of the help and the rule follows it. The bound is 2^53 - 1 although
  // the option is a 64-bit one, since a JSON reader that stores numbers as doubles cannot hold
  // every larger whole number.
  EXPECT_EQ(text_at(with, {"parameters", "properties", "size", "description"}),
            "Note on size. At most 9007199254740991 (2^53 - 1) in a call, the largest whole number every JSON "
            "reader holds exactly.");
  EXPECT_EQ(text_at(with, {"parameters", "properties", "tag", "description"}),
            "A tag. When not given, the value of the environment variable T_TAG is read (an empty value counts as "
            "unset).");

  const JsonValue without = read(cli::tools_json(tree)).find("tools")->items.at(0);
  EXPECT_EQ(text_at(without, {"description"}), "Get one");
  EXPECT_EQ(text_at(without, {"parameters", "properties", "key", "description"}), "<missing>");
  // With nothing to put in front, the rule stands alone, without a leading space.
  EXPECT_EQ(text_at(without, {"parameters", "properties", "size", "description"}),
            "At most 9007199254740991 (2^53 - 1) in a call, the largest whole number every JSON reader holds exactly.");
  // Without a lead or a note function, the same document as with no descriptions at all.
  EXPECT_EQ(cli::tools_json(tree, cli::ToolDescriptions{}), cli::tools_json(tree));
}

// A lone surrogate escape never costs a request its answer: in an argument it
// is the tool's refusal by parameter, anywhere else an error with the request's id.
TEST(McpSession, ALoneSurrogateIsAnsweredWithTheRequestsId) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  static_cast<void>(answer(session, initialize("2025-11-25")));

  const JsonValue refused =
      answer(session, request("1", "tools/call", R"({"name":"poll","arguments":{"id":"a\ud800"}})"));
  EXPECT_EQ(text_at(refused, {"id"}), "1");
  EXPECT_EQ(text_at(refused, {"result", "isError"}), "true");
  const JsonValue error = read(refused.find("result")->find("content")->items.at(0).find("text")->text);
  EXPECT_EQ(text_at(error, {"kind"}), "invalid_value");
  EXPECT_EQ(text_at(error, {"parameter"}), "id");

  // The second member of each pair is the path the message must give: a member, an element of a
  // nested array by its index, and a member's name, which has no value path of its own.
  const std::pair<std::string, std::string> elsewhere[] = {
      {request("2", "tools/call", R"({"name":"po\udc00ll","arguments":{"id":"bob"}})"), "params.name"},
      {request("3", "tools/list", R"({"_meta":{"note":["ok","\ud800"]}})"), "params._meta.note[1]"},
      {request("4", "ping", R"({"\ud800":1})"), "params (a member's name)"},
  };
  for (const auto& [line, place] : elsewhere) {
    const JsonValue answered = answer(session, line);
    EXPECT_EQ(error_code(answered), "-32602") << line;
    // The word before and the space after the place make sure the whole path is matched, not the
    // beginning of a longer one.
    EXPECT_NE(text_at(answered, {"error", "message"}).find("at " + place + " "), std::string::npos) << line;
    // The searched text is 5 characters long, so this picks the first digit of the id and works
    // for one-digit ids. The request's id is found before the id among the arguments, because
    // request() writes it ahead of the params.
    EXPECT_EQ(text_at(answered, {"id"}), std::string(1, line[line.find(R"("id":)") + 5])) << line;
  }
  // An id holding one comes back as it was written.
  EXPECT_EQ(session.feed(request(R"("x\ud800")", "ping") + "\n"), R"({"jsonrpc":"2.0","id":"x\ud800","result":{}})"
                                                                  "\n");
}

// A call's error names the parameters its message names as a command line does.
TEST(McpSession, CallErrorsNameTheParameterById) {
  const cli::McpTool tool = toy_tool();
  cli::McpSession session(tool);
  static_cast<void>(answer(session, initialize("2025-11-25")));
  // The first case has one parameter and the second two, which changes the wording from
  // 'parameter' to 'parameters'. The names follow the order of the message, offline before all,
  // and not the order in the call.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"name":"live_start"})", "the following required argument was not provided: <ID> (the parameter 'id')"},
      {R"({"name":"list","arguments":{"all":true,"offline":true}})", "(the parameters 'offline', 'all')"},
  };
  for (const auto& [params, wanted] : cases) {
    const JsonValue called = answer(session, request("1", "tools/call", params));
    const JsonValue error = read(called.find("result")->find("content")->items.at(0).find("text")->text);
    // Looks for a part of the message, so other words around it may change without breaking the
    // test; the full message is printed when the part is missing.
    EXPECT_NE(text_at(error, {"message"}).find(wanted), std::string::npos) << text_at(error, {"message"});
  }
}

}  // namespace
