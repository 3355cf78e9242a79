#!/usr/bin/env bash
# The whole story loop from an empty player folder: first start, a new player,
# the main menu, the world map and its tutorial, level 1 with its tutorial
# skipped, its result, the map again, the main menu and Exit. The run is
# recorded and replayed twice from the same empty folders, and once more drawing
# every fifth update instead of every tenth: every update count the runs share
# shows identical pictures, the fades between the screens and the loading screens
# included (zumbrel logs them as "[update] fade on", "fade off", "loading on" and
# "loading off").
#
# The level comes from a fixture level table: level 1 of the shipped design
# with no tasks, so the day closes at once and ends when the guest in the
# restaurant has gone, and with a base brand of 500, so that the player passes
# the last rival on the map and wins the award of rank 9. The guest's walk
# follows the random numbers, so the result is closed with Enter, pressed many
# times over a span: in the level and on the map Enter does nothing (a click
# there would hit the level's task panel and open its dialog).
set -euo pipefail
program=$1
levelgen=$2
root=$3
design=$4
ingame=$5
frames=7700
. "$(dirname "$0")/loop_replay.sh"
sed -E 's/^(level 1 .*)$/\1 money=0 clients=0 base_brand=500/' "$design" >"$work/fixture.design"
"$levelgen" "$work/fixture.design" "$ingame" "$game/data/properties" >/dev/null
# The first tutorial's guest, who stays when the tutorial is skipped, leaves soon.
shorten_hearts

# Points of the shipped layout: the map tutorial's OK buttons (400, 464) and
# (411, 184), level point 1 (60, 90); the level intro's OK (400, 522), the level
# tutorial's welcome OK (542, 130), pressed once the guest has come, and its second
# window's skip box (652, 162) and OK (542, 130); the result closes with Enter;
# the main menu's Exit (576, 560) and Yes (305, 380).
script=$work/loop.txt
{
  echo "100 key 13"
  echo "800 text Ann"
  echo "802 key 13"
  echo "900 key 13"
  echo "1200 click 400 464"
  echo "1500 click 411 184"
  echo "1800 click 60 90"
  echo "2300 click 400 522"
  echo "2700 click 542 130"
  echo "3600 click 652 162"
  echo "3650 click 542 130"
  for ((u = 3900; u <= 5300; u += 50)); do echo "$u key 13"; done
  echo "6300 key 27"
  echo "6700 click 576 560"
  echo "6800 click 305 380"
} >"$script"

run() {
  start "$1" "${@:2}" -dump="$work/$1/frames"
}

run recorded -script="$script" -record -demofile="$work/loop.dmo"
[ -s "$work/loop.dmo" ] || { echo "no demo file written"; exit 1; }
profile=$(find "$work/recorded/data" -name Ann.xml)
[ -n "$profile" ] || { echo "no profile for Ann"; exit 1; }
# Level 1 finished and stored, the map tutorial done.
grep -qE 'id="Level"[^>]*value="2"' "$profile" || { echo "level 1 was not finished:"; cat "$profile"; exit 1; }
grep -qE 'id="MAP_Tutor_enabled"[^>]*value="1"' "$profile" || { echo "the map tutorial is not done:"; cat "$profile"; exit 1; }
# Back on the map the player passed the last rival and won the award of rank 9.
grep -qE 'id="Bonus_01_01"[^>]*value="1"' "$profile" || { echo "no award won on the map:"; cat "$profile"; exit 1; }
run first -play -demofile="$work/loop.dmo"
run second -play -demofile="$work/loop.dmo"
# Drawn twice as often, the replay shows the same pictures at the updates both draw:
# the fades' darkness follows the updates, not the frames drawn before.
run strided -play -demofile="$work/loop.dmo" -fast=5
# Pictures not drawn in the last 50 updates let their display copies go and make them
# from their files again when shown: the menu after the level, the map after the menu.
KIVO_UNDRAWN_COPY_UPDATES=50 run released -play -demofile="$work/loop.dmo"

compare recorded first
compare first second
compare first strided
compare first released
