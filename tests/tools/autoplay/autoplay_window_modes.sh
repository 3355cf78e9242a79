#!/usr/bin/env bash
# The expert finishes a stage-1 level in the default full-screen mode (the dummy
# desktop is larger than the game, so the picture is scaled into it) and in a window,
# with the same result line: his clicks land where he aims in both.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
play() {
  at_home "$work/$1" "$program" -changedir="$root" -level=3 -mode=story -skill=expert -seed=4 -fast=1000 "${@:2}" \
    >"$work/$1.txt" 2>"$work/$1.err" || { echo "$1: status $?"; tail -n 3 "$work/$1.err"; exit 1; }
  grep -E '^result=' "$work/$1.txt"
}
full=$(play full)
windowed=$(play windowed -windowed)
echo "$full" | grep -qE '^result=[GSN] .* served=[1-9]' || { echo "full screen: the level is not finished: $full"; exit 1; }
[ "$full" = "$windowed" ] || { echo "the window modes end differently: $full / $windowed"; exit 1; }
echo "both window modes: $full"
