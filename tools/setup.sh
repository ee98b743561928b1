#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent: when everything is already
# there it only checks, which takes well under a second.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git python3
  # engine core
  libglm-dev nlohmann-json3-dev libstb-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # presentation: window, GLES renderer, audio, the font
  libglfw3-dev libgles-dev libegl-dev libopenal-dev fonts-dejavu-core
  # screenshot and audio tests: a virtual display with software GL, sound checks
  xvfb xauth libgl1-mesa-dri libegl-mesa0 sox
  # the web build, its compressed copies and its browser test (playwright-core comes from npm, pinned in
  # package-lock.json)
  emscripten chromium brotli gzip
  # the loader's fuzz target
  clang
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
