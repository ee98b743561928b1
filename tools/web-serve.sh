#!/usr/bin/env bash
# Serves the web build on http://127.0.0.1:8080/ (PORT changes the port; loopback only) until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
port=${PORT:-8080}
if [ ! -f "$dir/index.html" ]; then
  echo "web-serve: $dir/index.html is missing; build it first (tools/web-build.sh)" >&2
  exit 1
fi
echo "web-serve: the game is at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
