#!/usr/bin/env bash
# The screenshot tests (ctest label `render`: the renderer's pictures and the desktop program's) under a
# virtual display, with silent sound. Exits 77 when the build has none (no GLFW or GLES).
set -euo pipefail
build=${1:-build}
if ! ctest --test-dir "$build" -N -L render 2>/dev/null | grep -Eq 'Total Tests: [1-9]'; then
  echo "render-test: skipped: this build has no screenshot tests"
  exit 77
fi
ALSOFT_DRIVERS=null LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' \
  ctest --test-dir "$build" --output-on-failure -L render
