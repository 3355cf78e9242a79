#!/usr/bin/env bash
# Scenes drawn both ways: each is recorded drawing only the screen areas that change,
# every such frame also drawn whole from the same picture and compared (-checkdraw),
# then replayed drawing every changed widget whole (-drawwhole); the two runs show
# identical pictures at every dumped update.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"
source "$(dirname "$0")/../../support/same-frames.sh"

echo "100 key 13" >"$work/enter.txt"
scene() {
  local name=$1
  shift
  "$program" -changedir="$root" -windowed -fast "$@" -record -demofile="$work/$name.dmo" -checkdraw \
    -dump="$work/$name-changes" >"$work/$name-changes.txt" 2>&1 || { echo "$name: the checked run failed"; cat "$work/$name-changes.txt"; exit 1; }
  local check checked
  check=$(grep -E '^draw check: ' "$work/$name-changes.txt") || { echo "$name: no draw check line"; exit 1; }
  checked=$(echo "$check" | sed -E 's/.*frames=([0-9]+).*/\1/')
  echo "$name: $check"
  # Enough frames drawn only where they changed for the scene to count.
  [ "$checked" -ge 20 ] || { echo "$name: only $checked frames were drawn in part"; exit 1; }
  "$program" -changedir="$root" -windowed -fast "$@" -play -demofile="$work/$name.dmo" -drawwhole \
    -dump="$work/$name-whole" >"$work/$name-whole.txt" 2>&1 || { echo "$name: the whole run failed"; cat "$work/$name-whole.txt"; exit 1; }
  local dumped
  dumped=$(ls "$work/$name-changes" | wc -l)
  echo -n "$name ($dumped frames): "
  same_frames "$work/$name-changes" "$work/$name-whole" || exit 1
}
# The title's fade into the main menu, and the menu's passers, eyes and waving hand.
scene menu -frames=1500
# The fade into a level, its intro window opening and closing, and the first clients walking in.
scene level_intro -level=1 -mode=story -frames=2500 -script="$work/enter.txt"
# A level full of walking and served clients.
scene level_clients -level=1 -mode=survival -seed=7 -frames=2500
