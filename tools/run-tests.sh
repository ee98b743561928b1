#!/usr/bin/env bash
# Every test of `make test`, stage by stage: the unit tests of the normal build, the sound tests, the
# screenshot tests, the simulator's smoke runs, the fuzz targets' seeds, the web build's browser test, and
# the sanitizer build's unit tests. Every stage runs whatever happened to the ones before it; the end is a
# table of each stage's result and time, and the exit status is non-zero when any stage failed. A stage
# whose tools are missing here is skipped (exit 77 inside it).
set -uo pipefail
build=${1:-build}
asan=${2:-build-asan}
jobs=${3:-2}
export VANTORRO_WERROR=ON  # warnings are errors in every build the tests configure (fuzz, web, sanitizer)

names=()
results=()
times=()
stage() {  # name, command...
  local name=$1 start=$EPOCHREALTIME rc result
  shift
  echo
  echo "== $name =="
  "$@"
  rc=$?
  case $rc in
    0) result=pass ;;
    77) result=skip ;;
    *) result=fail ;;
  esac
  names+=("$name")
  results+=("$result")
  times+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')")
  [ "$result" = fail ] && echo "== $name: FAILED (exit $rc) =="
  return 0
}

unit_tests() { ctest --test-dir "$build" -j "$jobs" --output-on-failure -L unit; }
audio_tests() { ALSOFT_DRIVERS=null ctest --test-dir "$build" --output-on-failure -L audio; }
fuzz_seeds() {
  command -v clang++ >/dev/null 2>&1 || { echo "no clang: skipped"; return 77; }
  local fuzz=${build}-fuzz
  [ -f "$fuzz/build.ninja" ] || CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DVANTORRO_BENCH=OFF >/dev/null || return 1
  cmake --build "$fuzz" -j "$jobs" --target storage_fuzz && ctest --test-dir "$fuzz" --output-on-failure -L fuzz
}
sanitizer_tests() {
  make --no-print-directory asan ASAN_BUILD="$asan" JOBS="$jobs" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$asan" -j "$jobs" --output-on-failure -L unit
}

stage "unit tests" unit_tests
stage "audio (OpenAL null and wave drivers)" audio_tests
stage "screenshots under a virtual display" bash tools/render-test.sh "$build"
stage "simulator" bash tools/sim-smoke.sh "$build/vantorro-sim"
stage "fuzz targets over their seed corpora (clang)" fuzz_seeds
stage "web build and browser test" env JOBS="$jobs" SKIP_STATUS=77 bash tools/web-test.sh build-web
stage "sanitizer build's unit tests" sanitizer_tests

echo
printf '%-46s %-6s %8s\n' stage result seconds
failed=0
for i in "${!names[@]}"; do
  printf '%-46s %-6s %8s\n' "${names[$i]}" "${results[$i]}" "${times[$i]}"
  [ "${results[$i]}" = fail ] && failed=$((failed + 1))
done
if [ "$failed" -gt 0 ]; then
  echo "make test: $failed of ${#names[@]} stages failed"
  exit 1
fi
echo "make test: every stage passed or was skipped"
