#!/usr/bin/env bash
# The survival and relax loops for a player who has opened both modes: the main
# menu, Survival, the world map, Play, a survival level lost, "To the map", the
# main menu, Relax, the map, Play, a relax level finished, "To the map", the
# main menu and Exit. The run is recorded and replayed twice from the same
# starting folders, and compared as the story loop is: every update count the
# runs share shows identical pictures, except while a fade or a loading screen
# shows (zumbrel logs "[update] fade on", "fade off", "loading on", "loading
# off") and at the update of a scripted input.
#
# The starting folders come from a short unrecorded run that creates the player
# Ann and exits; profiletool then gives her both mode awards and marks the map
# tutorial as done.
#
# Fixture values: survival starts with one smile, so the first guest who leaves
# unhappy loses the level; the relax money target is 0, so the relax day closes
# at once and ends with no guest inside; every guest keeps one short heart. The
# guest's walk follows the random numbers, so "To the map" is clicked many times
# over a span, at a point that is empty both in the level and on the map; the
# relax result is closed with Enter, which does nothing on the map.
set -euo pipefail
program=$1
profiletool=$2
root=$3
frames=11000
. "$(dirname "$0")/loop_replay.sh"
props=$game/data/properties
sed -i -E 's/(<Task_[0-9]+ Money=")[0-9]+"/\10"/' "$props/levels_relax.xml"
grep -q '<Task_1 Money="0"' "$props/levels_relax.xml" || { echo "no relax money target to clear"; exit 1; }
shorten_hearts
sed -i -E 's/surv_start_smile="[0-9]+"/surv_start_smile="1"/' "$props/settings_ingame.xml"
grep -q 'surv_start_smile="1"' "$props/settings_ingame.xml" || { echo "no survival start smiles to set"; exit 1; }

# The player: the title closed, the name typed, the main menu's Exit (576, 560)
# and Yes (305, 380).
printf '%s\n' "100 key 13" "1000 text Ann" "1002 key 13" "1800 click 576 560" "1900 click 305 380" >"$work/player.script"
start setup -script="$work/player.script"
profiles=$(dirname "$(find "$work/setup/data" -name Ann.xml)")
for key in Bonus_15_01 Bonus_16_01 MAP_Tutor_enabled; do
  "$profiletool" -folder="$profiles" set Ann "$key" 1 >/dev/null
done

# Points of the shipped layout: the main menu's Survival (172, 492) and Relax
# (628, 492), the map's Play (684, 564), the result's "To the map" (590, 440),
# and Exit and Yes as above. Escape leaves the map for the main menu.
script=$work/loop.txt
{
  echo "100 key 13"
  echo "1500 click 172 492"
  echo "1900 click 684 564"
  for ((u = 4300; u <= 5300; u += 100)); do echo "$u click 590 440"; done
  echo "5700 key 27"
  echo "6300 click 628 492"
  echo "6700 click 684 564"
  for ((u = 7600; u <= 8800; u += 50)); do echo "$u key 13"; done
  echo "9300 key 27"
  echo "9900 click 576 560"
  echo "10000 click 305 380"
} >"$script"

run() {
  local name=$1
  shift
  cp -r "$work/setup" "$work/$name"
  start "$name" "$@" -dump="$work/$name/frames"
}

run recorded -script="$script" -record -demofile="$work/loop.dmo"
[ -s "$work/loop.dmo" ] || { echo "no demo file written"; exit 1; }
profile=$(find "$work/recorded/data" -name Ann.xml)
# The survival level was played and lost (its progress reset), the relax level
# finished and its cash stored.
grep -qE 'id="S_Difficult_Level"[^>]*value="0"' "$profile" || { echo "no survival level was lost:"; cat "$profile"; exit 1; }
grep -qE 'id="RCash"' "$profile" || { echo "no relax level was finished:"; cat "$profile"; exit 1; }
run first -play -demofile="$work/loop.dmo"
run second -play -demofile="$work/loop.dmo"

compare recorded first
compare first second
