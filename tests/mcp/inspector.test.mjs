// The MCP Inspector's command-line mode against `VORN_MCP=stdio vorn`: tools/list and tools/call.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { describedTools, run, vorn } from "./common.mjs";

const inspectorPackage = createRequire(import.meta.url).resolve("@modelcontextprotocol/inspector/package.json");
const inspector = path.join(path.dirname(inspectorPackage), "clients/launcher/build/index.js");

// A home of its own, so that the Inspector neither reads nor writes the user's catalog.
const home = mkdtempSync(path.join(os.tmpdir(), "vorn-inspector-"));
after(() => rmSync(home, { recursive: true, force: true }));

function inspect(...args) {
  const result = spawnSync(process.execPath, [inspector, "--cli", "-e", "VORN_MCP=stdio", vorn, ...args], {
    encoding: "utf8",
    env: { PATH: process.env.PATH, HOME: home },
  });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

test("the Inspector lists every tool", () => {
  const listed = inspect("--method", "tools/list");
  assert.equal(listed.status, 0, listed.stderr);
  const tools = JSON.parse(listed.stdout).tools;
  assert.deepEqual(
    tools.map((tool) => tool.name),
    describedTools().map((tool) => tool.name),
  );
});

// Its portability lint (--strict) finds nothing to warn of in any tool's input or output schema.
test("the Inspector's strict schema lint finds nothing", () => {
  const listed = inspect("--strict", "--method", "tools/list");
  assert.equal(listed.status, 0, listed.stderr);
  assert.doesNotMatch(listed.stderr, /warning|error/i);
  assert.equal(JSON.parse(listed.stdout).schemaFindings, undefined);
});

test("the Inspector calls a tool and gets the command line's record", () => {
  const called = inspect("--method", "tools/call", "--tool-name", "live_start", "--tool-arg", "id=bob", "period=5");
  assert.equal(called.status, 0, called.stderr);
  const result = JSON.parse(called.stdout);
  assert.equal(result.isError, false);
  const line = run(["live", "start", "bob", "--period", "5"], { VORN_OUTPUT: "json" });
  assert.deepEqual(result.structuredContent, JSON.parse(line.stdout));
});

test("the Inspector reports a call that breaks the grammar as the tool's error", () => {
  const called = inspect("--method", "tools/call", "--tool-name", "live_start", "--tool-arg", "period=5");
  // The result on stdout, the Inspector's own word on it on stderr, and a failing status.
  assert.notEqual(called.status, 0);
  const result = JSON.parse(called.stdout);
  assert.equal(result.isError, true);
  assert.equal(JSON.parse(result.content[0].text).kind, "missing_required_argument");
  assert.equal(JSON.parse(called.stderr).error.code, "tool_is_error");
});
