#!/usr/bin/env bash
# Smoke runs of the simulator: it runs, reports, and refuses bad flags with exit 2.
set -uo pipefail
sim=${1:-build/vantorro-sim}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
passed=0
failed=0

check() {  # name, expected exit code, command...
  local name=$1 want=$2
  shift 2
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" -eq "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (exit $rc, wanted $want)"
    echo "$out" | head -n 5
  fi
}

check "runs and summarises" 0 "$sim" --frames 120 --seed 3 --data-dir "$data"
check "json summary" 0 bash -c "'$sim' --frames 30 --seed 3 --json --data-dir '$data' | grep -q '\"frames\":30'"
check "help" 0 "$sim" --help
check "level layout as json" 0 bash -c "'$sim' --frames 2 --seed 3 --json --level 3 --data-dir '$data' | grep -q '\"level\":3,\"obstacleSlots\":'"
check "autoplayed ride moves the gang" 0 bash -c "'$sim' --frames 900 --seed 3 --json --autoplay --data-dir '$data' | tail -1 | grep -Eq '\"gangZ\":[1-9][0-9]{2}\.'"
check "bad level" 2 "$sim" --level 0
check "unknown flag" 2 "$sim" --no-such-flag
check "bad frames" 2 "$sim" --frames many
check "bad dt" 2 "$sim" --dt 0
check "missing value" 2 "$sim" --seed

echo "smoke: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
