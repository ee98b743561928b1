#!/usr/bin/env bash
# The soak run: the sanitizer build of the simulator autoplays levels 1 to 200 with several seeds, then
# one long ride, and this prints the faults found (sanitizer reports, crashes, exit codes other than 0)
# and the peak memory at the start and at the end.
#
#   tools/soak.sh [SIM] [JOBS]
#   SOAK_LEVELS (200), SOAK_SEEDS ("1 2 3"), SOAK_FRAMES (frames a level run, 1800), SOAK_LONG_FRAMES (60000)
set -uo pipefail
sim=${1:-build-asan/vantorro-sim}
jobs=${2:-4}
levels=${SOAK_LEVELS:-200}
seeds=${SOAK_SEEDS:-1 2 3}
frames=${SOAK_FRAMES:-1800}
long_frames=${SOAK_LONG_FRAMES:-60000}
[ -x "$sim" ] || { echo "soak: no simulator at $sim"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=24
export SIM=$sim OUT=$out FRAMES=$frames

# One autoplayed level: its exit code, peak memory (kB) and what it wrote to stderr.
run_level() {
  local level=$1 seed=$2 name="$OUT/level-$1-seed-$2"
  /usr/bin/time -f '%M' -o "$name.mem" "$SIM" --autoplay --json --level "$level" --seed "$seed" --frames "$FRAMES" \
    >"$name.out" 2>"$name.err"
  echo $? >"$name.rc"
}
export -f run_level

started=$(date +%s)
for level in $(seq 1 "$levels"); do for seed in $seeds; do echo "$level $seed"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'run_level "$@"' _

# Sanitizer reports and crashes; other stderr lines are the game's own warnings.
fault_pattern='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|Segmentation fault|Aborted'
runs=0
faults=0
declare -A codes=()
for rc in "$out"/level-*.rc; do
  name=${rc%.rc}
  code=$(cat "$rc")
  runs=$((runs + 1))
  codes[$code]=$(( ${codes[$code]:-0} + 1 ))
  if [ "$code" != 0 ] || grep -Eq "$fault_pattern" "$name.err"; then
    faults=$((faults + 1))
    echo "FAULT: $(basename "$name") exited $code"
    grep -E "$fault_pattern" "$name.err" | head -n 3 | sed 's/^/  /'
  fi
done
code_list=""
for code in "${!codes[@]}"; do code_list+=" $code x${codes[$code]}"; done
peak() {  # the largest peak (MB) among the runs of these levels
  local most=0 m
  for level in "$@"; do for f in "$out"/level-"$level"-seed-*.mem; do
    m=$(tail -n 1 "$f"); [ "$m" -gt "$most" ] 2>/dev/null && most=$m
  done; done
  echo $((most / 1024))
}
warnings=$(cat "$out"/level-*.err | grep -Evc "$fault_pattern")
echo "soak levels: $runs runs (levels 1-$levels, seeds $seeds, $frames frames each) in $(( $(date +%s) - started )) s;" \
  "exit codes:$code_list; faults: $faults; other stderr lines: $warnings"
echo "soak levels: peak memory $(peak 1 2 3 4 5) MB over levels 1-5, $(peak $(seq $((levels - 4)) "$levels")) MB over levels $((levels - 4))-$levels"

# The long ride: its memory sampled from /proc as it goes (VmHWM, the peak so far).
started=$(date +%s)
/usr/bin/time -f '%M' -o "$out/long.mem" "$sim" --autoplay --json --seed 7 --frames "$long_frames" \
  >"$out/long.out" 2>"$out/long.err" &
timer=$!
sleep 1
pid=$(pgrep -P "$timer" | head -n 1)
first="" last=""
while kill -0 "$timer" 2>/dev/null; do
  hwm=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$hwm" ] && { [ -z "$first" ] && first=$hwm; last=$hwm; }
  sleep 2
done
wait "$timer"
long_code=$?
long_faults=0
if [ "$long_code" != 0 ] || grep -Eq "$fault_pattern" "$out/long.err"; then
  long_faults=1
  echo "FAULT: the long ride exited $long_code"
  grep -E "$fault_pattern" "$out/long.err" | head -n 3 | sed 's/^/  /'
fi
echo "soak long ride: $long_frames frames in $(( $(date +%s) - started )) s, exit code $long_code, faults: $long_faults;" \
  "peak memory ${first:-?} MB a second in, ${last:-?} MB near the end, $(( $(tail -n 1 "$out/long.mem") / 1024 )) MB at exit"
echo "soak: $(tail -n 1 "$out/long.out")"
[ "$faults" -eq 0 ] && [ "$long_faults" -eq 0 ]
