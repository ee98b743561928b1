#!/usr/bin/env bash
# Builds the web site (the game for phone browsers) with Debian's emscripten into build-web/ (or $1): the
# page, vantorro.js/.wasm/.data, the manifest, the service worker, the icons and the compressed copies the
# server sends, then prints what a player downloads (and fails above 4 MB gzipped). JOBS sets the parallel
# jobs; WEB_CMAKE_ARGS adds configure options (the ride benchmark's build: -DVANTORRO_WEB_AUTOPLAY=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

for tool in brotli gzip; do
  command -v "$tool" >/dev/null 2>&1 || { echo "web-build: $tool is not installed (Debian package $tool)" >&2; exit 1; }
done
if ! command -v emcmake >/dev/null 2>&1 || ! command -v em++ >/dev/null 2>&1; then
  echo "web-build: emscripten is not installed (Debian package emscripten)" >&2
  exit 1
fi
# Debian's emscripten finds its JavaScript tools (acorn...) only through this.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Configured every time (a few seconds), so that a build folder made with older flags takes these.
# The tests and benchmarks are native programs; libc++ 13 warns about the coroutine header it has.
# -O2 rather than -O3: a 5% smaller program. -Os would take 45 KB more off the download, but its frames
# ran two to three times slower in the browser.
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORRO_TESTS=OFF -DVANTORRO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-Wno-deprecated-experimental-coroutine" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" ${WEB_CMAKE_ARGS:-} >/dev/null
cmake --build "$out" -j "$jobs" --target vantorro_site
