#!/usr/bin/env bash
# The browser test of the web build: builds the site when needed, installs playwright-core from the lock file,
# and plays the site under headless chromium from a local server on a free loopback port
# (tests/e2e/run.mjs). Exits non-zero when a test fails; skips when chromium, emscripten or node is
# missing (exit 0, or $SKIP_STATUS). REPEAT=N plays the test N times in a row and counts the passes.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
chromium=${CHROMIUM:-/usr/bin/chromium}

skip() {
  echo "web-test: skipped: $1"
  exit "${SKIP_STATUS:-0}"
}
[ -x "$chromium" ] || skip "chromium is not installed (Debian package chromium)"
command -v emcmake >/dev/null 2>&1 || skip "emscripten is not installed (Debian package emscripten)"
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || skip "node and npm are not installed"

echo "== web build =="
bash tools/web-build.sh "$out"

echo "== browser test =="
if [ ! -f node_modules/playwright-core/package.json ] ||
   ! node -e 'const l=require("./package-lock.json"), p=require("./node_modules/playwright-core/package.json");
              process.exit(l.packages["node_modules/playwright-core"].version === p.version ? 0 : 1)' 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
fi
CHROMIUM="$chromium" bash tools/repeat.sh "${REPEAT:-1}" "browser test" node tests/e2e/run.mjs --site "$out"
