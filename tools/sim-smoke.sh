#!/usr/bin/env bash
# Smoke runs of the simulator: it runs, reports, plays levels one after another, and refuses bad flags
# with exit 2. Every check keeps its saves in a data folder of its own, so no check depends on what an
# earlier one stored.
set -uo pipefail
sim=${1:-build/vantorro-sim}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
runs=0

fresh() {  # a new, empty data folder
  runs=$((runs + 1))
  mkdir -p "$scratch/$runs" && echo "$scratch/$runs"
}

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

check "runs and summarises" 0 "$sim" --frames 120 --seed 3 --data-dir "$(fresh)"
check "json summary" 0 bash -c "'$sim' --frames 30 --seed 3 --json --data-dir '$(fresh)' | grep -q '\"frames\":30'"
check "help" 0 "$sim" --help
check "level layout as json" 0 bash -c "'$sim' --frames 2 --seed 3 --json --level 3 --data-dir '$(fresh)' | grep -q '\"level\":3,\"obstacleSlots\":.*\"leaderMotor\":0}'"
check "autoplay presses Start, leaves the base and rides" 0 bash -c "'$sim' --frames 3000 --seed 3 --json --autoplay --data-dir '$(fresh)' | tail -1 | grep -Eq '\"gangZ\":[1-9][0-9]{2}\.|\"levelsEnded\":[1-9]'"

# Three levels played one after another: one levelEnd line each, the level advanced after a win and
# replayed after a loss.
levels_out=$("$sim" --levels 3 --autoplay --json --seed 3 --data-dir "$(fresh)" 2>&1)
ends=$(echo "$levels_out" | grep -c '^{"event":"levelEnd","level":[0-9]*,"won":\(true\|false\),"cause":"\(fight\|noBikes\|leaderLost\|baseExploded\)","bikesAtFight":[0-9]*,"rows":[0-9]*,"reward":[0-9]*,"prizeStep":[0-9],"coins":[0-9]*,"homeSeconds":[0-9.]*,"gateBikes":[0-9]*,"equipped":{"motor":[0-9]*,"character":[0-9]*}}$')
if [ "$ends" -eq 3 ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAIL: three autoplayed levels print three levelEnd lines (got $ends)"
  echo "$levels_out" | grep -v obstacleSlots | head -n 5
fi

check "watch ads needs autoplay" 2 "$sim" --watch-ads
check "bad level" 2 "$sim" --level 0
check "bad levels" 2 "$sim" --levels 0
check "unknown flag" 2 "$sim" --no-such-flag
check "bad frames" 2 "$sim" --frames many
check "bad dt" 2 "$sim" --dt 0
check "missing value" 2 "$sim" --seed

echo "smoke: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
