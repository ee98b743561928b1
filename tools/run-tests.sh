#!/usr/bin/env bash
# Every test of `make test`: the unit tests of the normal build, the simulator's smoke runs, then the
# sanitizer build's unit tests.
set -euo pipefail
build=${1:-build}
asan=${2:-build-asan}
jobs=${3:-2}
export VANTORRO_WERROR=ON  # warnings are errors in every build the tests configure (fuzz, web, sanitizer)

echo "== unit tests =="
ctest --test-dir "$build" -j "$jobs" --output-on-failure -L unit

echo "== audio (OpenAL null and wave drivers) =="
ALSOFT_DRIVERS=null ctest --test-dir "$build" --output-on-failure -L audio

if [ -n "$(ctest --test-dir "$build" -N -L render 2>/dev/null | grep -E 'Total Tests: [1-9]')" ]; then
  echo "== rendering under a virtual display =="
  ALSOFT_DRIVERS=null LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' \
    ctest --test-dir "$build" --output-on-failure -L render
fi

echo "== simulator =="
bash tools/sim-smoke.sh "$build/vantorro-sim"

if command -v clang++ >/dev/null 2>&1; then
  echo "== fuzz targets over their seed corpora (clang) =="
  fuzz=${build}-fuzz
  [ -f "$fuzz/build.ninja" ] || CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DVANTORRO_BENCH=OFF >/dev/null
  cmake --build "$fuzz" -j "$jobs" --target storage_fuzz
  ctest --test-dir "$fuzz" --output-on-failure -L fuzz
fi

echo "== web build and browser test =="
JOBS="$jobs" bash tools/web-test.sh build-web

echo "== sanitizer build =="
make --no-print-directory asan ASAN_BUILD="$asan" JOBS="$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$asan" -j "$jobs" --output-on-failure -L unit
