// What the client tests share: vorn's own view of its tools (VORN_DESCRIBE),
// the calls made of it, the same calls as command lines, and the check that an
// MCP client's answer to each call is what the command line gives.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";

export const vorn = process.argv[2];
if (!vorn) throw new Error("usage: node TEST.mjs PATH/TO/vorn");

// vorn run once, with only the variables given (and PATH), as a client would start it.
export function run(args, env = {}) {
  const result = spawnSync(vorn, args, { env: { PATH: process.env.PATH, ...env }, encoding: "utf8" });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

export function describedTools() {
  const described = run([], { VORN_DESCRIBE: "tools" });
  assert.equal(described.status, 0, described.stderr);
  return JSON.parse(described.stdout).tools;
}

// The grammar of one subcommand: its arguments with their long names, positions and groups.
function grammar(path) {
  const described = run(path, { VORN_DESCRIBE: "json" });
  assert.equal(described.status, 0, described.stderr);
  return JSON.parse(described.stdout);
}

function sample(arg) {
  if (arg.trailing) return ["first-word", "second word"];
  switch (arg.kind) {
    case "flag":
      return true;
    case "u64":
    case "u32":
      return 7;
    default:
      return `value of ${arg.id}`;
  }
}

// The words a person would type for `args` (written here from the grammar, as
// a person reads it: `--long VALUE` apart, positionals after `--`).
function words(path, command, args) {
  const line = [...path];
  const positionals = [];
  for (const arg of command.arguments) {
    if (!(arg.id in args)) continue;
    const value = args[arg.id];
    if (arg.positional_index !== null) {
      positionals[arg.positional_index] = value;
      continue;
    }
    const name = arg.long !== null ? `--${arg.long}` : `-${arg.short}`;
    if (arg.kind === "flag") {
      if (value) line.push(name);
    } else {
      line.push(name, String(value));
    }
  }
  const rest = positionals.filter((value) => value !== undefined).flat().map(String);
  if (rest.length > 0) line.push("--", ...rest);
  return line;
}

// Per tool, a minimal call (what is required) and a full one (every argument
// that may go with the others).
export function callsOf(tool) {
  const command = grammar(tool.command);
  const user = command.arguments.filter((arg) => !["help", "version"].includes(arg.id));
  const minimal = {};
  for (const arg of user) if (arg.required) minimal[arg.id] = sample(arg);
  for (const group of command.groups) {
    if (group.required && !group.members.some((id) => id in minimal)) minimal[group.members[0]] = sample(user.find((a) => a.id === group.members[0]));
  }
  const full = {};
  const left = new Set();
  for (const arg of user) {
    if (arg.conflicts.some((other) => other in full)) continue;
    full[arg.id] = sample(arg);
  }
  for (const group of command.groups) {
    if (group.multiple) continue;
    const taken = group.members.filter((id) => id in full);
    for (const id of taken.slice(1)) left.add(id);
  }
  for (const id of left) delete full[id];
  return [
    { label: `${tool.name} (minimal)`, arguments: minimal, words: words(tool.command, command, minimal) },
    { label: `${tool.name} (full)`, arguments: full, words: words(tool.command, command, full) },
  ];
}

// The words before each tool's about text: every call only parses.
export const descriptionLead = "Parses this vorn command line and returns its record; runs nothing.";

// How long a client waits for one answer: long enough for any call, short
// enough that a request left unanswered fails the test rather than stalling it.
export const answerTimeout = { timeout: 5000 };

// Requests holding a lone surrogate escape ("\ud800", valid JSON text but no Unicode): each is answered
// with its own id, never left waiting. In a call's argument it is the tool's refusal naming the
// parameter; anywhere else a protocol error (invalid params).
export async function checkLoneSurrogates(client) {
  for (const [target, from] of [["\ud800", "bob"], ["bob", "tail\udfff"]]) {
    const result = await client.callTool({ name: "send", arguments: { target, from } }, undefined, answerTimeout);
    assert.equal(result.isError, true);
    const error = JSON.parse(result.content[0].text);
    assert.equal(error.kind, "invalid_value");
    const parameter = target === "bob" ? "from" : "target";
    assert.equal(error.parameter, parameter);
    assert.match(error.message, new RegExp(`the parameter '${parameter}'`));
  }
  const elsewhere = [
    { name: "se\ud800nd", arguments: { target: "bob" } },
    { name: "send", arguments: { target: "bob" }, _meta: { note: "\udc00" } },
  ];
  for (const params of elsewhere) {
    await assert.rejects(client.callTool(params, undefined, answerTimeout), (error) => {
      assert.equal(error.code, -32602, `${JSON.stringify(params)}: ${error.message}`);
      return true;
    });
  }
  // The answer to a call after them: the session went on.
  const after = await client.callTool({ name: "send", arguments: { target: "bob" } }, undefined, answerTimeout);
  assert.equal(after.isError, false);
}

// Checks `client` (a connected SDK Client of either generation) against vorn's own answers.
export async function checkClient(client) {
  const tools = describedTools();
  const listed = await client.listTools();
  assert.deepEqual(
    listed.tools.map((tool) => tool.name),
    tools.map((tool) => tool.name),
  );
  for (const [i, tool] of listed.tools.entries()) {
    // Every parameter described, and each tool exactly as VORN_DESCRIBE=tools describes it.
    for (const [id, property] of Object.entries(tool.inputSchema.properties ?? {})) {
      assert.equal(typeof property.description, "string", `${tool.name}: ${id} has no description`);
    }
    assert.deepEqual(tool.inputSchema, tools[i].parameters, tool.name);
    assert.equal(tool.description, tools[i].description);
    assert.ok(tool.description.startsWith(`${descriptionLead} `), tool.description);
    assert.equal(tool.outputSchema.type, "object");
    assert.equal(tool.annotations.readOnlyHint, true);
  }
  let records = 0;
  for (const tool of tools) {
    for (const call of callsOf(tool)) {
      // The client checks structuredContent against the tool's outputSchema itself and throws when it fails.
      const result = await client.callTool({ name: tool.name, arguments: call.arguments });
      const line = run(call.words, { VORN_OUTPUT: "json" });
      if (line.status === 0) {
        assert.equal(result.isError, false, `${call.label}: ${result.content[0].text}`);
        assert.deepEqual(result.structuredContent, JSON.parse(line.stdout), call.label);
        assert.equal(result.content[0].text, line.stdout.trimEnd(), call.label);
        records++;
      } else {
        assert.equal(result.isError, true, call.label);
        assert.equal(result.structuredContent, undefined, call.label);
        assert.equal(JSON.parse(result.content[0].text).kind, JSON.parse(line.stderr).kind, call.label);
      }
    }
  }
  // Every tool gives its record for at least one of its two calls.
  assert.ok(records >= tools.length, `only ${records} records for ${tools.length} tools`);

  // Bad values come back as tool results that say what is wrong, not as protocol errors.
  const bad = [
    [{ name: "live_start", arguments: { period: 5 } }, "missing_required_argument"],
    [{ name: "live_start", arguments: { id: "bob", period: 18446744073709551616 } }, "invalid_value"],
    [{ name: "send", arguments: { target: 5 } }, null],
    [{ name: "send", arguments: { target: "bob", no_such: true } }, null],
  ];
  for (const [call, kind] of bad) {
    const result = await client.callTool(call);
    assert.equal(result.isError, true, JSON.stringify(call));
    const error = JSON.parse(result.content[0].text);
    assert.equal(typeof error.message, "string");
    assert.equal(error.exit_status, 2);
    if (kind !== null) assert.equal(error.kind, kind, JSON.stringify(call));
  }
  // An unknown tool is a protocol error: invalid params.
  await assert.rejects(client.callTool({ name: "no_such_tool", arguments: {} }), (error) => error.code === -32602);
}
