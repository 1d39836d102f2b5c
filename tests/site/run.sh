#!/bin/sh
# Builds the site and opens it in headless chromium:
#   sh run.sh BUILD_DIR HAS_SITE_TARGET(0|1) SCREENSHOT.png
# Skipped (status 77) with a warning naming what is missing: node, the npm
# package puppeteer-core (npm ci here, as scripts/test does), chromium (or the
# browser CHROMIUM names), or the vorn_site target (doxygen and mkdocs).
here=$(cd "$(dirname "$0")" && pwd)
build=$1 has_site=$2 screenshot=$3
skip() {
  echo "warning: $1: the site test is skipped" >&2
  exit 77
}
command -v node >/dev/null 2>&1 || skip "node not found (Debian package nodejs)"
[ -f "$here/node_modules/puppeteer-core/package.json" ] ||
  skip "the npm package puppeteer-core is not installed in tests/site (npm ci there, as scripts/test does)"
browser=${CHROMIUM:-$(command -v chromium || true)}
[ -n "$browser" ] && [ -x "$browser" ] || skip "chromium not found (Debian package chromium)"
[ "$has_site" = 1 ] || skip "the build has no vorn_site target (it needs doxygen and mkdocs)"
cmake --build "$build" --target vorn_site || exit 1
CHROMIUM=$browser exec node "$here/site.test.mjs" "$build/docs/site" "$screenshot"
