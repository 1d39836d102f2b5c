#!/bin/sh
# Runs one MCP client test (a node:test script) against the vorn program:
#   sh run.sh TEST.mjs PATH/TO/vorn
# The clients are npm packages pinned by package-lock.json, installed here by
# `npm ci` (scripts/test does it). Without node 20 or later, or without the
# packages, the test is skipped (status 77) with a warning that names what is missing.
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v node >/dev/null 2>&1; then
  echo "warning: node not found (Debian package nodejs): the MCP client tests are skipped" >&2
  exit 77
fi
major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$major" -lt 20 ]; then
  echo "warning: node $major is older than the MCP clients need (20): the MCP client tests are skipped" >&2
  exit 77
fi
for package in @modelcontextprotocol/sdk @modelcontextprotocol/client @modelcontextprotocol/inspector; do
  if [ ! -f "$here/node_modules/$package/package.json" ]; then
    echo "warning: the npm package $package is not installed in tests/mcp (npm ci there, as scripts/test does):" \
      "the MCP client tests are skipped" >&2
    exit 77
  fi
done
exec node "$here/$1" "$2"
