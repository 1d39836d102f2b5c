// The 2.x TypeScript SDK's Client over its stdio transport, against `VORN_MCP=stdio vorn`: the
// initialize handshake (legacy mode) and the per-request revision 2026-07-28 (server/discover).
import assert from "node:assert/strict";
import { test } from "node:test";
import { Client } from "@modelcontextprotocol/client";
import { StdioClientTransport } from "@modelcontextprotocol/client/stdio";
import { checkClient, checkLoneSurrogates, vorn } from "./common.mjs";

async function connected(versionNegotiation) {
  const transport = new StdioClientTransport({ command: vorn, env: { PATH: process.env.PATH, VORN_MCP: "stdio" } });
  const client = new Client({ name: "vorn-tests", version: "2.0.0" }, versionNegotiation ? { versionNegotiation } : {});
  await client.connect(transport);
  return client;
}

for (const [label, negotiation, version] of [
  ["the handshake", undefined, "2025-11-25"],
  ["revision 2026-07-28, found by server/discover", { mode: "auto" }, "2026-07-28"],
  ["revision 2026-07-28, pinned", { mode: { pin: "2026-07-28" } }, "2026-07-28"],
]) {
  test(`the 2.x SDK client lists and calls every tool: ${label}`, async () => {
    const client = await connected(negotiation);
    try {
      assert.equal(client.getNegotiatedProtocolVersion(), version);
      assert.equal(client.getServerVersion()?.name, "vorn");
      // The handshake carries the instructions; a per-request session has none to receive.
      if (version !== "2026-07-28") assert.match(client.getInstructions(), /check and parse a vorn command line/);
      await checkClient(client);
    await checkLoneSurrogates(client);
    } finally {
      await client.close();
    }
  });
}
