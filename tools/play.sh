#!/usr/bin/env bash
# `make play`: the desktop game when there is one and a display to show it on, else the simulator.
set -euo pipefail
build=${1:-build}
if [ -x "$build/vantorro" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/vantorro"
fi
if [ -x "$build/vantorro" ]; then
  echo "play: no display found (DISPLAY is not set); running the headless simulator instead"
fi
exec "$build/vantorro-sim" --frames 600
