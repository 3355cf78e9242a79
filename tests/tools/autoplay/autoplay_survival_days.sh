#!/usr/bin/env bash
# The expert plays survival for two days in one sitting (-days=2): the second day is the
# table's second row (money 250 after 200), and the first is won inside twice its row
# time of 180 s, the clients coming at the row's pace.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"
"$program" -changedir="$root" -windowed -level=1 -mode=survival -days=2 -fast=1000 -skill=expert -seed=1 \
  >"$work/run.txt" 2>"$work/run.err"
cat "$work/run.txt" | grep -E '^(limits|result)' || true
[ "$(grep -oE '^limits .* target=[0-9]+' "$work/run.txt" | sed 's/.*target=//' | tr '\n' ' ')" = "200 250 " ] ||
  { echo "the two days are not the rows of 200 and 250"; exit 1; }
[ "$(grep -c '^result=U ' "$work/run.txt")" -eq 2 ] || { echo "two days are not won"; exit 1; }
first=$(grep -m1 '^result=U ' "$work/run.txt" | sed 's/.* clock=\([0-9]*\).*/\1/')
[ "$first" -le 36000 ] || { echo "the first day took $first ticks, more than twice its 180 s"; exit 1; }
echo "two survival days won in one sitting"
