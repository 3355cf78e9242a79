#!/usr/bin/env bash
# soundcheck on a tiny data set: a complete one passes, a missing file is listed with status 1.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/properties" "$work/data/music" "$work/data/sounds"
{
  echo '<Volumes><Sounds><Sfx>'
  for name in Attract_star_add Task_compl Anti_smile Button_Over Button_Click Burger_take Burger_put \
      SimpleFood_take SimpleFood_put Level_complete Level_start Money_fly Money_not_enough Smile Food_fly Upgrade1 \
      Upgrade2 Upgrade3 FoodUpg_process FoodUpg_compl Recycle Stove_compl Stove_process SimpleFood_ice_process \
      SimpleFood_cake_process SimpleFood_juice_process SimpleFood_potato_process SimpleFood_tea_process Mini_Bonus \
      SimpleFood_ice_done SimpleFood_cake_done SimpleFood_juice_done SimpleFood_potato_done SimpleFood_tea_done \
      Bonus_coffee Bonus_music Bonus_candies New_staff Staff_deselect Staff_error_put Staff_select Staff_2_deselect \
      Staff_2_error_put Staff_2_select Map_Bonus_take Map_Line_up Map_Score_up Map_New_Stage Stat_Silver_cup \
      Stat_Golden_cup Stat_Smile Stat_Score; do
    echo "<$name file=\"data/sounds/$name\" vol=\"0.8\"/>"
    touch "$work/data/sounds/$name.ogg"
  done
  echo '</Sfx><ClientTypes'
  for t in 1 2 3 4 5 6 7 8 9 10; do echo " Type_$t=\"data/voices/$t\""; mkdir -p "$work/data/voices/$t"; touch "$work/data/voices/$t/hello$t.ogg"; done
  echo '/><Clients hello_str="hello" leave_str="bye" menu_str="order" status_str="hm" succeed_str="yum" long_succeed_str="wow" volume="0.6"/>'
  echo '</Sounds></Volumes>'
} >"$work/data/properties/sound.xml"
for f in track_1 track_2 track_3 track_4 track_5 track_6 track_7 track_8 mainmenu world_map; do touch "$work/data/music/$f.ogg"; done

"$program" -data="$work" >"$work/out.txt" || { echo "a complete data set failed"; cat "$work/out.txt"; exit 1; }
grep -q 'Loading total: 72 ' "$work/out.txt" || { echo "wrong total"; cat "$work/out.txt"; exit 1; }
grep -q 'hello: hello3' "$work/out.txt" || { echo "voices not listed"; exit 1; }
rm "$work/data/sounds/Smile.ogg"
if "$program" -data="$work" >"$work/out.txt"; then echo "a missing sound passed"; exit 1; fi
grep -q 'Smile: "data/sounds/Smile"' "$work/out.txt" || { echo "the missing sound is not listed"; cat "$work/out.txt"; exit 1; }
echo "1 passed, 0 failed"
