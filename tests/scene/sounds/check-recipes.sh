#!/usr/bin/env bash
# Renders the synthesiser's recipes into a folder and checks each file with sox: the length the recipe
# reports, a peak below clipping, and loops whose last sample meets their first. Exit 77 (skipped) when
# sox is not installed.
set -euo pipefail
render=$1
folder=$2
command -v sox >/dev/null || { echo "sox is not installed: skipped"; exit 77; }

rm -rf "$folder"
mkdir -p "$folder"
"$render" "$folder" > "$folder/recipes.txt"
[ -s "$folder/recipes.txt" ] || { echo "no recipe was rendered"; exit 1; }
status=0
while read -r name length kind ms; do
  file="$folder/$name.wav"
  duration=$(sox --i -D "$file")
  peak=$(sox "$file" -n stat 2>&1 | awk '/Maximum amplitude/ {max=$3} /Minimum amplitude/ {min=-$3} END {print (max > min ? max : min)}')
  verdict=ok
  awk -v a="$duration" -v b="$length" 'BEGIN {exit !((a - b) < 0.001 && (b - a) < 0.001)}' || verdict="length $duration, not $length"
  awk -v p="$peak" 'BEGIN {exit !(p > 0.3 && p < 0.99)}' || verdict="peak $peak"
  if [ "$kind" = loop ]; then
    # The first and the last sample, as text: a loop must not jump at its seam.
    first=$(sox "$file" -t dat - trim 0 1s 2>/dev/null | awk '!/^;/ {print $2; exit}')
    last=$(sox "$file" -t dat - reverse trim 0 1s 2>/dev/null | awk '!/^;/ {print $2; exit}')
    awk -v a="$first" -v b="$last" 'BEGIN {d = a - b; if (d < 0) d = -d; exit !(d < 0.02)}' || verdict="seam $first -> $last"
  fi
  printf '%-12s %-5s %9.6f s  peak %.3f  %6.2f ms  %s\n' "$name" "$kind" "$duration" "$peak" "$ms" "$verdict"
  [ "$verdict" = ok ] || status=1
done < "$folder/recipes.txt"
exit $status
