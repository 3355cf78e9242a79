#!/usr/bin/env bash
# Runs enginedemo headless with scripted clicks and checks the listener calls it
# logs and the checksum of its last frame, in the default and the 16-bit display.
set -euo pipefail
program=$1
here=$2
# A failure shows the engine's debug lines with the run's messages.
export KIVO_DEBUG_OUTPUT=${KIVO_DEBUG_OUTPUT:-1}
source "$(dirname "$0")/../../tests/support/headless-env.sh"
user_folders "$work"

run() {
  "$program" -fast -frames=300 -script="$here/script.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || {
    echo "enginedemo failed:"; cat "$work/err.txt"; exit 1; }
  grep '^\[' "$work/out.txt" >"$work/calls.txt"
  if ! diff -u "$here/expected-calls.txt" "$work/calls.txt"; then echo "listener calls differ ($*)"; exit 1; fi
  grep "^updates=" "$work/out.txt"
}

summary=$(run -dump="$work/frames")
echo "$summary"
# How many frames are presented depends on the machine's speed (an unchanged
# screen is presented once a second); the updates and the last picture do not.
expected=$(cat "$here/expected-summary.txt")
[ "${summary/frames=* /}" = "$expected" ] || { echo "expected: $expected"; exit 1; }
frames=$(ls "$work/frames" | wc -l)
[ "$summary" != "${summary/ frames=$frames /}" ] || { echo "$frames frame files"; exit 1; }

# The 16-bit display runs the same input to the same listener calls.
run -depth=16 >/dev/null

# A second start while one runs hands over to the first and ends at once with 0.
"$program" -frames=200 >"$work/first.txt" 2>&1 &
first=$!
sleep 0.5
start=$(date +%s)
"$program" -frames=5000 >"$work/second.txt" 2>&1 || { echo "second start failed"; exit 1; }
[ $(( $(date +%s) - start )) -lt 10 ] || { echo "second start did not end"; exit 1; }
! grep -q '^\[0\] ready' "$work/second.txt" || { echo "second start ran"; exit 1; }
wait "$first"
echo "1 passed, 0 failed"
