#!/usr/bin/env bash
# The page-load audit (`make web-audit`, not part of `make test`): builds the site, serves it on loopback
# with the site's own server, runs Lighthouse (pinned below, installed once into a cache folder outside the
# repository) RUNS times (3 by default) in Debian's Chromium with Lighthouse's default mobile emulation (a
# slow 4G network, 4x CPU slowdown), and prints the four category scores and the metrics, each the median of
# the runs. The reports stay in build-web/audit/ (or $1/audit/).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
runs=${RUNS:-3}
chromium=${CHROMIUM:-/usr/bin/chromium}
lighthouse_version=12.2.3  # newer majors want a newer Node than the machines have
cache=${VANTORRO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorro}/lighthouse-$lighthouse_version
lighthouse=$cache/node_modules/.bin/lighthouse

[ -x "$chromium" ] || { echo "web-audit: chromium is not installed (Debian package chromium)" >&2; exit 1; }
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || { echo "web-audit: node and npm are needed" >&2; exit 1; }

echo "== web build =="
bash tools/web-build.sh "$out"

if [ ! -x "$lighthouse" ]; then
  echo "== installing Lighthouse $lighthouse_version into $cache =="
  mkdir -p "$cache"
  [ -f "$cache/package.json" ] || echo '{"private": true}' > "$cache/package.json"
  npm install --prefix "$cache" --no-audit --no-fund --loglevel=error "lighthouse@$lighthouse_version"
fi

reports=$out/audit
rm -rf "$reports"
mkdir -p "$reports"
log=$reports/server.log
node tests/e2e/static-server.mjs "$out" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=
for _ in $(seq 100); do
  url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "web-audit: the server did not start" >&2; exit 1; }

echo "== Lighthouse $lighthouse_version, mobile, $runs runs against $url =="
for ((i = 1; i <= runs; i++)); do
  CHROME_PATH=$chromium "$lighthouse" "$url" --quiet --output=json --output-path="$reports/run-$i.json" \
    --chrome-flags="--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader"
  echo "run $i/$runs done"
done
python3 tools/web-audit-report.py "$reports"/run-*.json
