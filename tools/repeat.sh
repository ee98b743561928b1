#!/usr/bin/env bash
# Runs a test command N times in a row (to show that it does not fail by chance) and prints each run's
# result and time, then "NAME: P/N passed, S-T s a run". Shows the last lines of each failed run's output.
# Exits non-zero when any run failed; a command that exits 77 (nothing to test here) ends it as skipped.
#   tools/repeat.sh N NAME COMMAND...
set -uo pipefail
runs=${1:?runs}
name=${2:?name}
shift 2
if [ "$runs" -le 1 ]; then
  exec "$@"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
fastest=
slowest=
for ((i = 1; i <= runs; i++)); do
  start=$EPOCHREALTIME
  "$@" >"$log" 2>&1
  rc=$?
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  if [ "$rc" -eq 77 ]; then
    cat "$log"
    exit 77
  elif [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    echo "$name: run $i/$runs passed ($seconds s)"
  else
    echo "$name: run $i/$runs FAILED with exit $rc ($seconds s):"
    tail -n 25 "$log" | sed 's/^/    /'
  fi
  fastest=$(awk -v a="${fastest:-$seconds}" -v b="$seconds" 'BEGIN { print (b < a ? b : a) }')
  slowest=$(awk -v a="${slowest:-$seconds}" -v b="$seconds" 'BEGIN { print (b > a ? b : a) }')
done
echo "$name: $passed/$runs passed, $fastest-$slowest s a run"
[ "$passed" -eq "$runs" ]
