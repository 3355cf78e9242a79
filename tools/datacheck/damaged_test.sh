#!/bin/sh
# damaged_test.sh DATACHECK GAMEDIR: a copy of the built data set, damaged in
# twenty-six ways, gives a finding for each: a removed file, two deleted text ids
# the code names, a map picture named like a stage's, a sound read from outside
# the game's folder, a
# text id given twice, an effect text with "%%", a purchase task's icon missing,
# a level with more tasks than the task board shows, a done mark off the board, a
# removed stove, a client type without its "Move", a level row with a short
# side-dish cell, an interior item whose picture leaves the stage folder, a
# tutorial short of steps, a bonus without its window, a door whose exit leaves
# the screen, a stage without its music track, a missing smile band, a short
# hire price list, a client type without its stage's pictures, arrivals that do
# not rise, an order naming a burger its level has no stove for, a result
# button off its window, an award hint off the screen and a stage whose street
# is another stage's drawing.
set -eu
datacheck=$1 game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game/." "$work/"
props="$work/data/properties"
rm "$props/upgrades.xml"
grep -v 'id="IDS_GAME_TITLE"\|id="IDS_MAIN_MENU_WELCOME"' "$props/default.xml" | sed '/id="IDS_OK"/p; s|Cooking speed: %d%<|Cooking speed: %d%%<|' > "$work/s" && mv "$work/s" "$props/default.xml"
# story level 5 asks for a side-dish machine, whose small icon goes
rm "$work/data/images/gfx/tasks/smalls/upgrade_single_1.png"
grep -v '<Stove_3 ' "$props/settings_ingame.xml" > "$work/s" && mv "$work/s" "$props/settings_ingame.xml"
awk '/<Type_3>/{inside=1} inside && /<Move /{inside=0; next} {print}' "$props/settings_ingame.xml" > "$work/s"
mv "$work/s" "$props/settings_ingame.xml"
sed 's|>5050505050<|>50505050<|' "$props/levels.xml" > "$work/s" && mv "$work/s" "$props/levels.xml"
sed 's|img_path="plant"|img_path="../plant"|' "$props/settings_ingame.xml" > "$work/s" && mv "$work/s" "$props/settings_ingame.xml"
awk '/<Level_6>/{inside=1} inside && /<Step_5 /{next} {print}' "$props/game_tutorial.xml" | grep -v '<BonusWindow_57 ' > "$work/s"
mv "$work/s" "$props/game_tutorial.xml"
# level 2's door (cell 2) moved to x 30, so its exit lies at -20
awk '/<Row>/{row++; cell=0} /<Cell>/{cell++} row==3 && cell==2 && /<Data/{sub(/>[0-9]+</, ">30<")} {print}' "$props/levels.xml" > "$work/s"
mv "$work/s" "$props/levels.xml"
sed 's|<Task_4 x="92" y="50" text_x="148" text_y="71" check_x="106"|<Task_4 x="92" y="50" text_x="148" text_y="71" check_x="176"|' "$props/settings_ingame.xml" > "$work/s"
mv "$work/s" "$props/settings_ingame.xml"
sed 's| Track="3"| Track="9"|; s| level_4_5="[0-9]*"||; s| staff_12="[0-9]*"||' "$props/settings_ingame.xml" > "$work/s"
mv "$work/s" "$props/settings_ingame.xml"
rm -r "$work/data/images/gfx/chars/clients/4/a"
# a sound read from outside the game's folder
sed 's|<Attract_star_add file="data/sounds/reward/star_add"|<Attract_star_add file="../../outside/star_add"|' "$props/sound.xml" > "$work/s" && mv "$work/s" "$props/sound.xml"
# a map picture named like a stage's, which every level load would drop
cp "$work/data/images/gui/Map/Souvenirs/souvenir_1.png" "$work/data/images/gui/Map/Souvenirs/stage_9.png"
# level 1 (money and clients) also asked for smiles, staff and a burger sold: five tasks
awk '/<Row>/{row++; cell=0} /<Cell>/{cell++} row==2 && (cell==18 || cell==20) && /<Data/{sub(/>[0-9]+</, ">5<")}
     row==2 && cell==22 && /<Data/{sub(/>[^<]+</, ">1100004<")} {print}' "$props/levels.xml" > "$work/s"
mv "$work/s" "$props/levels.xml"
# level 1's third arrival (cell 3) set before its second
awk '/<Row>/{row++; cell=0} /<Cell>/{cell++} row==2 && cell==4 && /<Data/{sub(/>[0-9]+</, ">2<")} {print}' "$props/clients.xml" > "$work/s"
mv "$work/s" "$props/clients.xml"
# level 1 (one stove) asked for the third stove's burger
awk '/<Row>/{row++; cell=0} /<Cell>/{cell++} row==2 && cell==2 && /<Data/{sub(/>[^<]+</, ">3RRR<")} {print}' "$props/orders.xml" > "$work/s"
mv "$work/s" "$props/orders.xml"
sed 's|lose_replay_bttn_x="[0-9]*"|lose_replay_bttn_x="340"|; /<Bonus_5 /s|window_dx="[-0-9]*"|window_dx="-70"|' "$props/settings.xml" > "$work/s"
mv "$work/s" "$props/settings.xml"
# stage 4 shows stage 1's street
cp "$work/data/images/gfx/bgs/stage_1/outside_street.png" "$work/data/images/gfx/bgs/stage_4/outside_street.png"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if "$datacheck" "$work" > "$work/out"; then
  echo "FAIL: the damaged data set passed"; exit 1
fi
for finding in "data/properties/upgrades.xml: missing" \
               "default.xml: no text \"IDS_GAME_TITLE\"" \
               "default.xml: no text \"IDS_MAIN_MENU_WELCOME\"" \
               "default.xml: text \"IDS_OK\" is defined more than once" \
               "data/images/gui/Map/Souvenirs/stage_9.png: a preloaded picture whose name holds CLIENTS or STAGE" \
               "sound.xml: Volumes/Sounds/Sfx/Attract_star_add: \"file\" \"../../outside/star_add\" leaves the game folder" \
               "default.xml: effect text \"IDS_UPG_BW_STOVE_EFFECTS\" needs one" \
               "gfx/tasks/smalls/upgrade_single_1: missing picture of story level 5's purchase task" \
               "levels.xml: story level 1 has 5 tasks, the task board 4 places" \
               "task_ui: Settings/InGame/UI/Task_ui/Task_4 check (176, 48, 16 x 16) leaves the 180 x 82 picture" \
               "Settings/InGame/Stoves: 2 stoves, 3 needed" \
               "Settings/Clients/Type_3: \"Move\" missing" \
               "levels.xml: level row 1: cell 16 \"50505050\" is not ten digits" \
               "InterierTable/Table_1: img_path \"../plant\" is empty, absolute or leaves the stage folder" \
               "game_tutorial.xml: Level_6 has 5 steps, at least 6 wanted" \
               "game_tutorial.xml: no \"BonusWindow_57\" record" \
               "levels.xml: level row 2: the door point 30," \
               "Settings/Stages: Stage_3 has no \"Track\" of 1-8" \
               "\"Hearts_num\" has no number \"level_4_5\"" \
               "\"Costs\" has 11 hire prices, at least 12 needed" \
               "clients/4/a/: no image folder for Settings/Clients/Type_4" \
               "clients.xml: the arrivals of story level 1 do not rise at \"2\"" \
               "orders.xml: story level 1: order \"3RRR\" names burger 3, which the level cannot make" \
               "level_lose: Settings/Statistic/Win/Survival button (340," \
               "Settings/Map/Bonuses/Bonus_5: its hint window at 490," \
               "stage_4/outside_street: the drawing of data/images/gfx/bgs/stage_1/outside_street (their edges differ over 0 %"; do
  grep -qF "$finding" "$work/out" || { echo "FAIL: no finding '$finding' in:"; cat "$work/out"; exit 1; }
done
echo "datacheck damaged: ok"
