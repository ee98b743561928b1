#!/usr/bin/env bash
# The kill test: a program saving into the three stores (preferences, save kit, notification schedule)
# is killed (SIGKILL) at random moments, again and again, and after every kill each store must load
# cleanly with either the last value the program reported saved or the one it was saving.
#
#   tools/kill-test.sh [BUILD] [KILLS]      (BUILD holds libvantorro_engine.a; default build, 300 kills)
set -uo pipefail
build=${1:-build}
kills=${2:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
writer="$build/kill-test-writer"

# Built here from the engine library of the build, so that the test needs nothing in the CMake files.
if [ ! -x "$writer" ] || [ "$writer" -ot "$build/libvantorro_engine.a" ] || [ "$writer" -ot "$root/tools/kill-test-writer.cpp" ]; then
  c++ -std=c++20 -O2 -I"$root/src" "$root/tools/kill-test-writer.cpp" "$build/libvantorro_engine.a" -lpthread \
    -o "$writer" || { echo "kill test: cannot build $writer"; exit 1; }
fi

data=$(mktemp -d)
acks=$(mktemp)
trap 'rm -rf "$data" "$acks"' EXIT
before=(0 0 0)  # what each store held before the program started: level, coins, notice
faults=0
midsave=0       # kills that caught a store between two values: one still old, another already new
declare -A exits=()

for ((i = 1; i <= kills; i++)); do
  "$writer" write "$data" >"$acks" &
  pid=$!
  # Anywhere from before the first save to a hundred saves in.
  sleep "0.$(printf '%03d' $((RANDOM % 250)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  code=$?
  exits[$code]=$(( ${exits[$code]:-0} + 1 ))

  # Whole lines only: the kill may cut the last one short.
  lines=$(cat "$acks")
  if [ -s "$acks" ] && [ "$(tail -c 1 "$acks" | od -An -tx1 | tr -d ' ')" != "0a" ]; then lines=$(sed '$d' "$acks"); fi
  start=$(printf '%s\n' "$lines" | awk '$1 == "start" { print $2 }')
  done_=$(printf '%s\n' "$lines" | awk '$1 ~ /^[0-9]+$/ { v = $1 } END { print v }')

  read -r _ level _ coins _ notice _ warnings < <("$writer" read "$data" | head -n 1)
  now=("$level" "$coins" "$notice")
  for k in 0 1 2; do
    # The old value or the new: the last one every store was known to hold (or, before any, what the
    # store held), or the one being saved after it.
    if [ -n "$done_" ]; then old=$done_; new=$((done_ + 1)); else old=${before[$k]}; new=${start:-${before[$k]}}; fi
    if [ "${now[$k]}" != "$old" ] && [ "${now[$k]}" != "$new" ]; then
      faults=$((faults + 1))
      echo "kill $i: store $k holds ${now[$k]}; expected $old or $new"
    fi
  done
  if [ "$level" != "$coins" ] || [ "$coins" != "$notice" ]; then midsave=$((midsave + 1)); fi
  if [ "$warnings" != "0" ]; then
    faults=$((faults + 1))
    echo "kill $i: loading warned:"
    "$writer" read "$data" | sed 's/^/  /'
  fi
  # The load has cleaned up what the killed write left; nothing was ever damaged.
  if ls -A "$data" | grep -Eq '\.tmp-|damaged'; then
    faults=$((faults + 1))
    echo "kill $i: left behind: $(ls -A "$data" | tr '\n' ' ')"
  fi
  before=("${now[@]}")
done

codes=""
for code in "${!exits[@]}"; do codes+=" $code x${exits[$code]}"; done
echo "kill test: $kills kills (exit codes:$codes), $midsave caught between two saves, last value $level; faults: $faults"
[ "$faults" -eq 0 ]
