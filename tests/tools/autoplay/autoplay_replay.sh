#!/usr/bin/env bash
# The automatic player plays one story level (expert) and records it; the recording
# replays headless to the same end line and to identical pictures at equal level updates,
# in fresh folders and in the folders the recording left (its player a level further on),
# whose files the replay leaves as they were.
set -euo pipefail
program=$1
root=$2
level=$3
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"

# Each run starts from the same new player, unless in_place is set.
run() {
  local name=$1
  shift
  [ -n "${in_place:-}" ] || rm -rf "$work/config" "$work/data"
  "$program" -changedir="$root" -windowed -level="$level" -mode=story -fast=100 -dump="$work/$name" "$@" \
    >"$work/$name.txt" 2>"$work/$name.err"
  grep -qE '^result=' "$work/$name.txt" || { echo "$name: no result line"; tail -n 5 "$work/$name.txt" "$work/$name.err"; exit 1; }
}
line() { grep -E '^result=' "$work/$1.txt"; }
start() { grep -oE 'level_start=[0-9]+' "$work/$1.txt" | cut -d= -f2; }

run recorded -skill=expert -record -demofile="$work/level.dmo"
[ -s "$work/level.dmo" ] || { echo "no demo file written"; exit 1; }
line recorded | grep -qE '^result=[GSN] ' || { echo "the player did not finish level $level: $(line recorded)"; exit 1; }
folders() { (cd "$work" && find data config -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha1sum); }
before=$(folders)
[ -n "$before" ] || { echo "the recording left no player files"; exit 1; }
in_place=1 run in_place -play -demofile="$work/level.dmo"
[ "$(line recorded)" = "$(line in_place)" ] || { echo "the replay in place ends differently: $(line in_place)"; exit 1; }
[ "$before" = "$(folders)" ] || { echo "the replay changed the user's folders"; exit 1; }
run replayed -play -demofile="$work/level.dmo"
[ "$(line recorded)" = "$(line replayed)" ] || { echo "the replay ends differently: $(line recorded) / $(line replayed)"; exit 1; }

# The loading before the level follows the machine: pictures pair by level update.
a=$(start recorded) b=$(start replayed) same=0
for frame in "$work"/recorded/*.png; do
  update=${frame##*-u}
  update=$((10#${update%.png}))
  [ "$update" -ge "$a" ] || continue
  twin=$(ls "$work"/replayed/*-u"$(printf %05d $((update - a + b)))".png 2>/dev/null | tail -n 1 || true)
  [ -n "$twin" ] || continue
  cmp -s "$(ls "$work"/recorded/*-u"$(printf %05d "$update")".png | tail -n 1)" "$twin" ||
    { echo "the pictures differ at level update $((update - a))"; exit 1; }
  same=$((same + 1))
done
[ "$same" -gt 10 ] || { echo "only $same level updates have pictures in both runs"; exit 1; }
echo "level $level: $(line recorded); $same level updates with identical pictures"
