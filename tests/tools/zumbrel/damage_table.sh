#!/usr/bin/env bash
# damage_table.sh ZUMBREL DATACHECK GAMEDIR: the game, given damaged copies of
# its data set and of a player's profile, ends each case as the table says:
# the exit status of a headless story level, and the file and the element or
# key its message names. Every damage of the data set is found by datacheck
# first, naming the same file; a damaged profile is kept aside byte for byte.
# The cases run side by side, each on a copy of its own.
set -euo pipefail
program=$(realpath "$1") datacheck=$(realpath "$2") game=$(realpath "$3")
source "$(dirname "$0")/../../support/headless-env.sh"

props=data/properties
# edit FILE SED-SCRIPT: a sed edit of the copy's file, in place.
edit() { sed -i "$2" "$1"; }
# cell ROW CELL VALUE FILE: the text of a spreadsheet cell (rows from 1, the header row 1).
cell() {
  awk -v r="$1" -v c="$2" -v v="$3" '/<Row>/{row++; n=0} /<Cell>/{n++} row==r && n==c && /<Data/{sub(/>[^<]*<\/Data>/, ">" v "</Data>")} {print}' \
    "$4" >"$4.new" && mv "$4.new" "$4"
}
profile=OrvanGames/Zumbrel/zumbrel.xml
cut_profile='<Profile>
	<Integer id="Level" value="3"/>
	<Integer id="Mon'

# cut_row ROW CELLS FILE: the spreadsheet row keeps only its first CELLS cells.
cut_row() {
  awk -v r="$1" -v c="$2" '/<Row>/{row++; n=0} /<Cell>/{n++} row==r && n>c && /<Cell>/{next} {print}' "$3" >"$3.new" && mv "$3.new" "$3"
}

# name | damage (run in the copy) | game exit | what the game's message names | what datacheck names ("-": none, a profile;
# "pass": harmless damage, which datacheck passes)
# [| the game's arguments, when not story level 1: a menu picture is met on the way to the main menu]
cases=(
  "ingame-missing|rm $props/settings_ingame.xml|1|settings_ingame.xml: missing|settings_ingame.xml: missing"
  "ingame-cut|head -c 20000 $props/settings_ingame.xml >x && mv x $props/settings_ingame.xml|1|settings_ingame.xml:|settings_ingame.xml:"
  "ingame-no-stoves|edit $props/settings_ingame.xml '/<Stove_[0-9] /d'|1|settings_ingame.xml: Settings/InGame/Stoves: 0 stoves, 3 needed|Settings/InGame/Stoves: 0 stoves"
  "price-letters|edit $props/settings_ingame.xml 's/<FoodCost_1 meat_cost=\"[0-9]*\"/<FoodCost_1 meat_cost=\"abc\"/'|1|Settings/InGame/Foods/FoodCost_1: \"meat_cost\" \"abc\"|Settings/InGame/Foods/FoodCost_1: \"meat_cost\" \"abc\""
  "price-huge|edit $props/settings_ingame.xml 's/<FoodCost_1 meat_cost=\"[0-9]*\"/<FoodCost_1 meat_cost=\"99999999999\"/'|1|FoodCost_1: \"meat_cost\" \"99999999999\" is out of range|FoodCost_1: \"meat_cost\" \"99999999999\" is out of range"
  "price-negative|edit $props/settings_ingame.xml 's/<FoodCost_1 meat_cost=\"[0-9]*\"/<FoodCost_1 meat_cost=\"-5\"/'|1|FoodCost_1: \"meat_cost\" \"-5\" is out of range (0 to 1000000)|FoodCost_1: \"meat_cost\" \"-5\" is out of range (0 to 1000000)"
  "stove-off-screen|edit $props/settings_ingame.xml 's/<Stove_1 x=\"[0-9]*\"/<Stove_1 x=\"900\"/'|1|Stove_1: \"x\" \"900\" is out of range (0 to 799)|Stove_1: \"x\" \"900\" is out of range (0 to 799)"
  "job-time-zero|edit $props/upgrades.xml 's/<Stove Time_0=\"[0-9]*\"/<Stove Time_0=\"0\"/'|1|upgrades.xml: Settings/Upgrades/Stove: \"Time_0\" \"0\" is out of range (above 0|upgrades.xml: Settings/Upgrades/Stove: \"Time_0\" \"0\" is out of range (above 0"
  "levels-missing|rm $props/levels.xml|1|levels.xml: missing|levels.xml: missing"
  "levels-cell|cell 2 10 abc $props/levels.xml|1|levels.xml: level row 1: cell 10 \"abc\"|levels.xml: level row 1: cell 10 \"abc\""
  "survival-letters|edit $props/levels_survival.xml '0,/Money=\"[0-9]*\"/s//Money=\"abc\"/'|1|levels_survival.xml: Levels_survival/Task_1: \"Money\" \"abc\"|levels_survival.xml: Task_1: no number \"Money\""
  "levels-cash-negative|cell 2 10 -5 $props/levels.xml|1|levels.xml: level row 1: cell 10 \"-5\" is out of range (0 to 1000000)|levels.xml: level row 1: cell 10 \"-5\" is out of range (0 to 1000000)"
  "survival-time-zero|edit $props/levels_survival.xml '0,/Time=\"[0-9]*\"/s//Time=\"0\"/'|1|levels_survival.xml: Levels_survival/Task_1: \"Time\" \"0\" is out of range (above 0|levels_survival.xml: Levels_survival/Task_1: \"Time\" \"0\" is out of range (above 0"
  "arrival-letters|cell 2 3 abc $props/clients.xml|1|clients.xml: row 1: cell 3 \"abc\" is no arrival second of level 1|clients.xml: row 1: cell 3 \"abc\" is no arrival second of level 1"
  "order-stove|cell 2 2 9 $props/orders.xml|1|orders.xml: row 1: cell 2 \"9\" is no order of level 1|orders.xml: row 1: cell 2 \"9\" is no order of level 1"
  "clients-missing|rm $props/clients.xml|1|clients.xml: missing|clients.xml: missing"
  "texts-cut|head -c 3000 $props/default.xml >x && mv x $props/default.xml|1|default.xml|default.xml"
  "picture-empty|: >data/images/gfx/bgs/stage_1/walls_1.png|1|STAGE_1/WALLS_1.png: not a readable PNG picture|data/images/gfx/bgs/stage_1/walls_1.png: not a readable picture"
  "picture-cut|head -c 100 data/images/gfx/bgs/stage_1/door.png >x && mv x data/images/gfx/bgs/stage_1/door.png|1|STAGE_1/DOOR.png: the picture cannot be read|data/images/gfx/bgs/stage_1/door.png: not a readable picture"
  "font-empty|: >data/fonts/arial_11.txt|1|Font Descriptor Error in data/fonts/arial_11.txt|Failed to load font: data/fonts/arial_11.txt"
  "font-picture-empty|: >data/fonts/arial_12.png|1|arial_12.png: not a readable PNG picture|Failed to load font: data/fonts/arial_12.txt"
  "voice-garbled|printf 'OggS but not a voice' >data/sounds/voices/client_1/great1.ogg|1|data/sounds/voices/client_1/great1.ogg: the sound cannot be read|data/sounds/voices/client_1/great1.ogg: the voice does not decode"
  "music-empty|: >data/music/track_1.ogg|1|data/music/track_1.ogg: the music cannot be read|data/music/track_1.ogg: the music does not decode"
  "pak-empty|: >main.pak|1|main.pak is empty|main.pak is empty"
  "pak-signature|printf 'NOTAPAK0123456789' >main.pak|1|main.pak is not an archive|main.pak is not an archive"
  "levels-row-cut|cut_row 2 8 $props/levels.xml|1|levels.xml: level row 1: 8 cells, 23 needed|levels.xml: level row 1: 8 cells, 23 needed"
  "menu-picture-empty|: >data/images/gui/mainmenu/mainmenu_bg.png|1|mainmenu_bg.png: the picture cannot be read|mainmenu_bg.png: not a readable picture|-frames=3000"
  "sound-missing|rm data/sounds/reward/smile.wav|1|data/sounds/reward/smile: the sound is missing|\"data/sounds/reward/smile\" does not load"
  "music-wav-header|head -c 44 data/sounds/reward/smile.wav >data/music/track_1.ogg|1|data/music/track_1.ogg: the music cannot be read|data/music/track_1.ogg: the music does not decode"
  "particles-cut|head -c 300 data/particles/1.pyro >x && mv x data/particles/1.pyro|1|data/particles/1.pyro:7:|data/particles/1.pyro:7:"
  "load-time-huge|edit data/properties/settings.xml 's/manual_load_time=\"[0-9]*\"/manual_load_time=\"2000000000\"/'|1|settings.xml: Settings/LoadThread: \"manual_load_time\" \"2000000000\" is out of range (0 to 60000)|settings.xml: Settings/LoadThread: \"manual_load_time\" \"2000000000\" is out of range (0 to 60000)"
  "button-wraps|edit data/properties/settings.xml 's/lose_replay_bttn_x=\"[0-9]*\"/lose_replay_bttn_x=\"99999999999\"/'|1|\"lose_replay_bttn_x\" \"99999999999\" is not a number in range|\"lose_replay_bttn_x\" \"99999999999\" is not a number in range"
  "pictures-million|edit data/properties/settings.xml 's/bgs_num=\"[0-9]*\"/bgs_num=\"1000000\"/'|1|\"bgs_num\" \"1000000\" is out of range (0 to 1000)|\"bgs_num\" \"1000000\" is out of range (0 to 1000)"
  "pictures-beyond-set|edit data/properties/settings.xml 's/bgs_num=\"[0-9]*\"/bgs_num=\"4\"/'|1|\"bgs_num\" \"4\" counts pictures the data set does not hold: data/images/gui/loading/load_bg_4 is missing|\"bgs_num\" \"4\" counts pictures the data set does not hold: data/images/gui/loading/load_bg_4 is missing"
  "sound-volume-huge|edit data/properties/sound.xml '0,/vol=\"[0-9.]*\"/s//vol=\"90\"/'|1|sound.xml: Volumes/Sounds/Sfx/Attract_star_add: \"vol\" \"90\" is out of range (0 to 1)|\"vol\" \"90\" is out of range (0 to 1)"
  "profile-volume-huge|write_profile '<Profile>\n\t<Integer id=\"MUSIC_VOLUME\" value=\"2147483647\"/>\n</Profile>\n'|0|result=|-"
  "path-leaves-manifest|edit $props/resources.xml '0,/path=\"data\/fonts\/arial_11.txt\"/s//path=\"..\/outside\/arial_11.txt\"/'|1|resources.xml: ResourceManifest/Resources/Font: \"path\" \"../outside/arial_11.txt\" leaves the game folder|\"path\" \"../outside/arial_11.txt\" leaves the game folder"
  "path-absolute-settings|edit $props/settings.xml '0,/img_r=\"walker1_r\"/s//img_r=\"\/etc\/walker1_r\"/'|1|settings.xml:|\"img_r\" \"/etc/walker1_r\" leaves the game folder"
  "path-climbs-back|edit $props/resources.xml 's/path=\"data\/fonts\/arial_11.txt\"/path=\"data\/..\/data\/fonts\/arial_11.txt\"/'|0|result=|pass"
  "texts-utf16|iconv -f UTF-8 -t UTF-16 $props/default.xml >x && mv x $props/default.xml|0|result=|pass"
  "settings-utf8-mark|{ printf '\\357\\273\\277'; cat $props/settings.xml; } >x && mv x $props/settings.xml|0|result=|pass"
  "profile-level-huge|write_profile '<Profile>\n\t<Integer id=\"Level\" value=\"2147483647\"/>\n</Profile>\n'|0|result=|-"
  "profile-cut|write_profile \"\$cut_profile\"|0|zumbrel.xml.corrupt-|-"
  "profile-two-roots|write_profile '<Profile>\n\t<Integer id=\"Level\" value=\"3\"/>\n</Profile>\n<Profile>\n\t<Integer id=\"Money\" value=\"9\"/>\n</Profile>\n'|0|zumbrel.xml.corrupt-|-"
  "profile-wrong-root|write_profile '<Settings>\n\t<Integer id=\"Level\" value=\"3\"/>\n</Settings>\n'|0|zumbrel.xml.corrupt-|-"
  "profile-empty|write_profile ''|0|zumbrel.xml.corrupt-|-"
)

write_profile() { mkdir -p "$(dirname "users/$profile")" && printf "$1" >"users/$profile" && cp "users/$profile" profile.orig; }

run_case() {
  local name=$1 damage=$2 exit_wanted=$3 game_says=$4 check_says=$5 args=${6:--level=1 -mode=story -player=zumbrel -frames=20} dir=$work/$1
  mkdir -p "$dir/game"
  cp -r "$game/." "$dir/game/"
  # The logos and the title's least time only slow the way to the level.
  sed -i -e '/<Logo_/d' -e 's/manual_load_time="[0-9]*"/manual_load_time="0"/' "$dir/game/$props/settings.xml"
  (cd "$dir/game" && mkdir -p users && eval "$damage")
  local status=0
  (cd "$dir/game" && XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/game/users \
    timeout 120 "$program" -changedir="$dir/game" -windowed -fast $args \
    >"$dir/out" 2>"$dir/err") || status=$?
  local verdict=ok
  if [ "$status" != "$exit_wanted" ]; then verdict="exit $status, wanted $exit_wanted"
  elif ! grep -qF -- "$game_says" "$dir/out" "$dir/err"; then verdict="the game never says '$game_says'"
  elif [ "$check_says" = pass ]; then
    # Harmless damage: the game plays it and datacheck passes it.
    "$datacheck" "$dir/game" >"$dir/check" 2>&1 || verdict="datacheck refused a set the game plays"
  elif [ "$check_says" != - ]; then
    if "$datacheck" "$dir/game" >"$dir/check" 2>&1; then verdict="datacheck passed the damaged set"
    elif ! grep -qF -- "$check_says" "$dir/check"; then verdict="datacheck never says '$check_says'"
    fi
  elif [ -f "$dir/game/profile.orig" ] && [ "$exit_wanted" = 0 ] && [ "$game_says" != result= ]; then
    # The damaged profile is kept aside byte for byte.
    local kept
    kept=$(ls "$dir/game/users/OrvanGames/Zumbrel/"zumbrel.xml.corrupt-* 2>/dev/null | head -n 1)
    if [ -z "$kept" ] || ! cmp -s "$kept" "$dir/game/profile.orig"; then verdict="the damaged profile was not kept as it was"; fi
  fi
  echo "$verdict" >"$dir/verdict"
}

# A few cases at a time: each copy of the game and of datacheck takes about half a gigabyte
# under the sanitizers, and forty-six at once exhaust the machine's memory beside the other tests.
max_cases=${DAMAGE_TABLE_JOBS:-12}
for row in "${cases[@]}"; do
  IFS='|' read -r name damage exit_wanted game_says check_says args <<<"$row"
  while [ "$(jobs -rp | wc -l)" -ge "$max_cases" ]; do wait -n || true; done
  run_case "$name" "$damage" "$exit_wanted" "$game_says" "$check_says" "$args" &
done
wait
failed=0
for row in "${cases[@]}"; do
  name=${row%%|*}
  verdict=$(cat "$work/$name/verdict" 2>/dev/null || echo "no verdict")
  echo "$name: $verdict"
  if [ "$verdict" != ok ]; then
    failed=1
    tail -n 5 "$work/$name/out" "$work/$name/err" "$work/$name/check" 2>/dev/null | sed 's/^/    /' || true
  fi
done
exit $failed
