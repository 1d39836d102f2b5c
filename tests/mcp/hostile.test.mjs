// A hostile session with `VORN_MCP=stdio vorn`: garbage, oversized and deeply nested messages, lone surrogates, unknown
// methods, requests before initialize, batches, and the input ending inside a message. Every answer is one
// JSON-RPC message, the session goes on after each fault, and the end of the input ends it with status 0.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { test } from "node:test";
import { vorn } from "./common.mjs";

const request = (id, method, params) => JSON.stringify({ jsonrpc: "2.0", id, method, ...(params && { params }) });
const notification = (method, params) => JSON.stringify({ jsonrpc: "2.0", method, ...(params && { params }) });
const huge = "a".repeat(1 << 20);
const nested = (depth) => "[".repeat(depth) + "]".repeat(depth);

// Each line sent, and what must come back for it: [id, error code] (code null for a result), a list of
// those for a batch, or null for no answer at all.
const session = [
  ["garbage", [null, -32700]],
  ["{", [null, -32700]],
  ["", null],
  ["   \t", null],
  [`{"jsonrpc":"2.0","id":1,"method":"ping","params":{"x":"${huge}"}}`, [null, -32600]],
  [nested(100), [null, -32700]],
  [`{"jsonrpc":"2.0","id":2,"method":"ping","params":{"a":${nested(70)}}}`, [null, -32700]],
  [Buffer.from([0x22, 0xff, 0xfe, 0x22]).toString("latin1"), [null, -32700]],
  [request(3, "tools/list"), [3, -32600]],
  [request(4, "tools/call", { name: "send", arguments: { target: "bob" } }), [4, -32600]],
  [`[${request(5, "ping")}]`, [null, -32600]],
  [request(6, "ping"), [6, null]],
  // A lone surrogate escape is valid JSON text: the request is answered with its id, itself as written.
  [request(61, "ping", { note: "\ud800" }), [61, -32602]],
  [request("\udc00-id", "ping"), ["\udc00-id", null]],
  [request(7, "no/such/method"), [7, -32601]],
  [notification("notifications/cancelled", { requestId: 3, reason: "gone" }), null],
  [notification("no/such/notification"), null],
  [JSON.stringify({ jsonrpc: "1.0", id: 8, method: "ping" }), [8, -32600]],
  [JSON.stringify({ jsonrpc: "2.0", id: { not: "an id" }, method: "ping" }), [null, -32600]],
  [JSON.stringify({ jsonrpc: "2.0", id: 9, method: "ping", params: [1] }), [9, -32602]],
  ["[]", [null, -32600]],
  ["42", [null, -32600]],
  [request("init", "initialize", { protocolVersion: "2025-03-26", capabilities: {}, clientInfo: { name: "t", version: "1" } }), ["init", null]],
  [notification("notifications/initialized"), null],
  [request(10, "initialize", { protocolVersion: "2025-03-26", capabilities: {} }), [10, -32600]],
  [`[${request(11, "ping")},${notification("notifications/progress")},${request(12, "tools/call", { name: "no_such_tool" })},${request(13, "initialize", { protocolVersion: "2025-03-26" })}]`,
    [[11, null], [12, -32602], [13, -32600]]],
  [request(14, "tools/call", { name: "send", arguments: { target: "bob" } }), [14, null]],
  [request(15, "tools/call", { name: "send", arguments: "target=bob" }), [15, -32602]],
  [request(16, "tools/list", { cursor: "next" }), [16, -32602]],
  [request(17, "tools/list", { _meta: { "io.modelcontextprotocol/protocolVersion": "2099-01-01", "io.modelcontextprotocol/clientCapabilities": {} } }), [17, -32022]],
  [request(18, "tools/list", { _meta: { "io.modelcontextprotocol/protocolVersion": "2026-07-28" } }), [18, -32602]],
  [JSON.stringify({ jsonrpc: "2.0", id: 19, result: {} }), null],
];
// Cut short: the input ends inside this message.
const cut = `{"jsonrpc":"2.0","id":20,"method":"pi`;

function check(message, [id, code]) {
  assert.equal(message.jsonrpc, "2.0");
  assert.deepEqual(message.id, id);
  if (code === null) {
    assert.ok("result" in message && !("error" in message), JSON.stringify(message));
  } else {
    assert.ok(!("result" in message), JSON.stringify(message));
    assert.equal(message.error.code, code, JSON.stringify(message));
    assert.equal(typeof message.error.message, "string");
  }
}

test("a hostile session is answered message by message and ends cleanly", async () => {
  const child = spawn(vorn, [], { env: { PATH: process.env.PATH, VORN_MCP: "stdio" }, stdio: ["pipe", "pipe", "pipe"] });
  let stdout = "";
  let stderr = "";
  child.stdout.setEncoding("utf8").on("data", (chunk) => (stdout += chunk));
  child.stderr.setEncoding("utf8").on("data", (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.on("close", (status, signal) => resolve({ status, signal })));
  for (const [line] of session) child.stdin.write(Buffer.from(line + "\n", "latin1"));
  child.stdin.end(cut);
  const { status, signal } = await exited;
  assert.equal(signal, null, stderr);
  assert.equal(status, 0, stderr);

  const answers = stdout.split("\n");
  assert.equal(answers.pop(), "", "the output ends with a line feed");
  const expected = session.map(([, answer]) => answer).filter((answer) => answer !== null);
  expected.push([null, -32700]);  // the cut message
  assert.equal(answers.length, expected.length, stdout);
  for (const [i, answer] of answers.entries()) {
    const message = JSON.parse(answer);
    if (Array.isArray(expected[i][0])) {
      assert.ok(Array.isArray(message), answer);
      assert.equal(message.length, expected[i].length);
      message.forEach((part, j) => check(part, expected[i][j]));
    } else {
      check(message, expected[i]);
    }
  }
  assert.match(stderr, /vorn: mcp: line 1: not JSON/);
});
