#!/usr/bin/env bash
# The stage-1 serving script in the first story level in the default full-screen
# mode, where the dummy display's desktop (1024 x 768) is larger than the game: a
# script's points are the game's, so it serves both clients as in a window, and
# the recording replays to the same line and pictures. A replay that cannot go on
# says why and fails: one run past the recorded end, and one for a player who is
# missing where the recorded run found her.
set -euo pipefail
program=$1
profiletool=$2
root=$3
script=$4
level=1
frames=5000
# Tips fall by chance: with this seed the first table's client leaves one.
seed=24
window=
source "$(dirname "$0")/level_replay.sh"

run recorded -script="$script" -record -demofile="$work/level.dmo"
[ -s "$work/level.dmo" ] || { echo "no demo file written"; exit 1; }
line recorded | grep -qE ' cash=28 .*served=2( |$)' || { echo "the full-screen serving road ends short: $(line recorded)"; exit 1; }
run first -play -demofile="$work/level.dmo"
[ "$(line recorded)" = "$(line first)" ] || { echo "the replay ends differently: $(line recorded) / $(line first)"; exit 1; }
compare recorded first
line recorded

# stopped NAME MESSAGE OPTION...: a replay that must end with a failure status and MESSAGE.
stopped() {
  local name=$1 message=$2
  shift 2
  if "$program" -changedir="$root" -fast -level="$level" -mode=story -seed="$seed" -play -demofile="$work/level.dmo" "$@" \
    >"$work/$name.txt" 2>"$work/$name.err"; then
    echo "$name: the replay ended with status 0"; exit 1
  fi
  grep -q "$message" "$work/$name.err" || { echo "$name: no message \"$message\":"; cat "$work/$name.err"; exit 1; }
  echo "$name: $(grep -o "$message.*" "$work/$name.err" | head -n 1)"
}
fresh
stopped past_end "The demo ends at update" -frames=$((frames + 100))
"$profiletool" delete zumbrel >/dev/null
stopped no_player "went apart from the recording" -frames="$frames"
