#!/usr/bin/env bash
# Records a scripted enginedemo session into a demo file, plays it back without
# the script, and checks that both runs log the same listener calls and present
# the same pictures at the same update counts (how many frames are presented
# depends on the machine's speed). Settings and data go to fresh temporary folders. A damaged
# demo file must end the playback with the reader's message and a failure status.
set -euo pipefail
program=$1
script=$2
source "$(dirname "$0")/../../../support/same-frames.sh"
# A failure shows the engine's debug lines with the run's messages.
export KIVO_DEBUG_OUTPUT=${KIVO_DEBUG_OUTPUT:-1}
source "$(dirname "$0")/../../../support/headless-env.sh"
user_folders "$work"

session() { # name, options...
  local name=$1
  shift
  "$program" -fast=4 -frames=300 -demofile="$work/run.dmo" -dump="$work/$name" "$@" >"$work/$name.txt" 2>"$work/$name.err" || {
    echo "enginedemo $name failed:"; cat "$work/$name.err"; exit 1; }
}

session recorded -record -script="$script"
[ -s "$work/run.dmo" ] || { echo "no demo file written"; exit 1; }
session replayed -play

summary() { grep -E '^\[|^updates=' "$1" | sed -E 's/ frames=[0-9]+//'; }
if ! diff -u <(summary "$work/recorded.txt") <(summary "$work/replayed.txt"); then
  echo "the replay's listener calls or summary differ"; exit 1
fi
grep -q 'ButtonPress' "$work/recorded.txt" || { echo "the recorded session saw no input"; exit 1; }
compared_updates=$work/compared.txt same_frames "$work/recorded" "$work/replayed"
# At least 20 pictures pair, some after each scripted input.
spread_enough "$work/compared.txt" "$script"
grep '^updates=' "$work/replayed.txt"

# A demo file cut short is refused with the reader's message.
head -c 20 "$work/run.dmo" >"$work/cut.dmo"
if "$program" -fast=4 -frames=300 -play -demofile="$work/cut.dmo" >"$work/cut.txt" 2>"$work/cut.err"; then
  echo "a damaged demo file was played"; exit 1
fi
grep -q 'Invalid demo file.' "$work/cut.err" || { echo "no message for the damaged demo file:"; cat "$work/cut.err"; exit 1; }
echo "1 passed, 0 failed"
