#!/usr/bin/env bash
# The campaign's check on a sample of the story, one level of each stage, played by
# the expert and the idle player: it writes balance.csv and balance.png and prints the
# table of balance goals. The idle player must finish nothing and the expert nothing
# trivially; the whole table is the full campaign's (README), which fails until the
# data is balanced, so only those goals of the sample are required here.
set -euo pipefail
program=$1
root=$2
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export KIVO_DEBUG_OUTPUT=0
"$program" -campaign -levels=1,9,17,25,33,41,49,57 -skills=expert,idle -modes=0 -out="$work" \
  -changedir="$root" -windowed -fast=1000 >"$work/table.txt" || true
cat "$work/table.txt"
[ -s "$work/balance.png" ] || { echo "no balance.png written"; exit 1; }
# A header and one row per level and skill.
[ "$(wc -l <"$work/balance.csv")" -eq 17 ] || { echo "balance.csv does not hold the 16 runs"; exit 1; }
[ "$(grep -c ',expert,[GSNU],' "$work/balance.csv")" -ge 1 ] || { echo "the expert finished no level of the sample"; exit 1; }
for goal in "idle completes no level" "no level is done in under a third of its silver limit"; do
  grep -qE "^pass +$goal" "$work/table.txt" || { echo "goal failed: $goal"; exit 1; }
done
