#!/usr/bin/env bash
# Serves the web build on http://127.0.0.1:8080/ (PORT changes the port; loopback only) until Ctrl-C, with
# the site's own server (tests/e2e/static-server.mjs): compressed copies where the browser takes them,
# cache headers the service worker's versioned cache expects.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
port=${PORT:-8080}
if [ ! -f "$dir/index.html" ]; then
  echo "web-serve: $dir/index.html is missing; build it first (tools/web-build.sh)" >&2
  exit 1
fi
command -v node >/dev/null 2>&1 || { echo "web-serve: node is not installed" >&2; exit 1; }
exec node tests/e2e/static-server.mjs "$dir" --port "$port"
