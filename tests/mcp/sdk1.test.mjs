// The 1.x TypeScript SDK's Client over its stdio transport, against `VORN_MCP=stdio vorn`.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { checkClient, checkLoneSurrogates, vorn } from "./common.mjs";

test("the 1.x SDK client lists and calls every tool", async () => {
  const transport = new StdioClientTransport({ command: vorn, env: { PATH: process.env.PATH, VORN_MCP: "stdio" } });
  const client = new Client({ name: "vorn-tests", version: "1.0.0" });
  await client.connect(transport);
  try {
    assert.equal(client.getServerVersion().name, "vorn");
    assert.ok(client.getServerCapabilities().tools);
    assert.match(client.getInstructions(), /check and parse a vorn command line and return its record.*Nothing is sent/);
    await checkClient(client);
    await checkLoneSurrogates(client);
  } finally {
    await client.close();
  }
});
