#!/usr/bin/env bash
# The ride's frame rate in a phone's browser: builds the web program that plays itself into
# build-web-bench/ (or $1; the shipped site never links the autoplay), then lets Debian's chromium play it
# as a 390 x 844 phone at a device pixel ratio of 3 and prints the frames per second while the gang rides
# (bench/web/ride-fps.mjs). RIDES=N rides N times, SECONDS_TIMED=S times S seconds of each. Not part of
# `make test`.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web-bench}
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || { echo "web-ride-bench: chromium is not installed (Debian package chromium)" >&2; exit 1; }
WEB_CMAKE_ARGS="-DVANTORRO_WEB_AUTOPLAY=ON" bash tools/web-build.sh "$out"
[ -f node_modules/playwright-core/package.json ] || npm ci --no-audit --no-fund --loglevel=error
CHROMIUM="$chromium" node bench/web/ride-fps.mjs --site "$out" --rides "${RIDES:-3}" --seconds "${SECONDS_TIMED:-10}"
