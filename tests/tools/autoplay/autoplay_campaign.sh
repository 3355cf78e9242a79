#!/usr/bin/env bash
# The campaign's check on a sample of the story, one level of each stage, played by
# the expert and the idle player: it writes balance.csv and balance.png and prints the
# table of balance goals, every one of which must pass on the shipped data (the goals
# between neighbouring levels have no neighbours in the sample and are left out).
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
status=0
"$program" -campaign -levels=1,9,17,25,33,41,49,57 -skills=expert,idle -modes=0 -out="$work" \
  -changedir="$root" -windowed -fast=1000 >"$work/table.txt" || status=$?
cat "$work/table.txt"
[ -s "$work/balance.png" ] || { echo "no balance.png written"; exit 1; }
# A header and one row per level and skill.
[ "$(wc -l <"$work/balance.csv")" -eq 17 ] || { echo "balance.csv does not hold the 16 runs"; exit 1; }
for goal in "expert completes every level" "expert wins the gold cup on every level" "idle completes no level" \
            "no level is done in under a third of its silver limit"; do
  grep -qE "^pass +$goal" "$work/table.txt" || { echo "goal failed: $goal"; exit 1; }
done
grep -q "^FAIL" "$work/table.txt" && { echo "a balance goal of the sample failed"; exit 1; }
[ "$status" -eq 0 ] || { echo "the campaign exited with $status"; exit 1; }
