#!/usr/bin/env bash
# A short soak: the first story level played by the expert as a new player for 15 minutes
# of game time, with stray clicks and keys, back through the world map and the loading
# screen into the level each time it ends. It must not crash, print no error, start the
# level again and keep its live counts bounded. The memory figures are printed; their
# goal is judged by the long soak (autoplay -soak=3600 -mode=relax), not here.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"

status=0
"$program" -changedir="$root" -windowed -soak=900 -mode=story -level=1 -skill=expert -seed=3 -fast \
  >"$work/soak.txt" 2>"$work/soak.err" || status=$?
grep -E '^soak ' "$work/soak.txt" || true
fail() { echo "$1"; tail -n 5 "$work/soak.err"; exit 1; }
grep -qE '^soak updates=' "$work/soak.txt" || fail "no soak report (status $status)"
if grep -qE '^autoplay:|Exception|ERROR' "$work/soak.err"; then fail "an error line"; fi
grep -qE '^soak level 2 ' "$work/soak.txt" || fail "the level never started again"
verdict=$(grep -E '^soak (PASS|FAIL)' "$work/soak.txt")
case "$verdict" in
  "soak PASS" | "soak FAIL: memory grew;") ;;
  *) fail "$verdict" ;;
esac
