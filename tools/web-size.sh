#!/usr/bin/env bash
# What the web program's code is made of (`make web-size`, not part of `make test`): links the web program
# once more with its function names kept, into build-web-names/ (or $1), and prints the largest functions
# and the code per class or namespace (tools/web-size-report.py; ARGS="--grep WORD" narrows it down). The
# shipped build (tools/web-build.sh) is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web-names}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
command -v emcmake >/dev/null 2>&1 || { echo "web-size: emscripten is not installed (Debian package emscripten)" >&2; exit 1; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The same flags as the shipped build, and the names.
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORRO_TESTS=OFF -DVANTORRO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-Wno-deprecated-experimental-coroutine" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2 --profiling-funcs" >/dev/null
cmake --build "$out" -j "$jobs" --target vantorro-web
# shellcheck disable=SC2086
python3 tools/web-size-report.py "$out/vantorro.wasm" ${ARGS:-}
