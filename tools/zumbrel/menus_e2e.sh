#!/usr/bin/env bash
# A player's first two runs of zumbrel, headless, from empty per-user folders,
# with the shipped menu layout over one-colour pictures: the first run creates
# "Ann", sets the music to half, asks for a window, confirms and quits; the
# second starts with Ann in a window at half music and quits. The first run is
# then recorded and replayed from empty folders to the same pictures.
set -euo pipefail
program=$1
settings=$2
source "$(dirname "$0")/../../tests/support/headless-env.sh"
source "$(dirname "$0")/../../tests/support/same-frames.sh"

root=$work/game
mkdir -p "$root"/data/properties "$root"/data/images/plain
# Without logos and the loading screen's least time the menu comes sooner.
sed -e '/<Logo_/d' -e 's/manual_load_time="[0-9]*"/manual_load_time="0"/' "$settings" >"$root/data/properties/settings.xml"

# A 4 x 4 opaque white 32-bit picture stands for every image of the manifest.
{
  printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x04\x00\x04\x00\x20\x28'
  for ((i = 0; i < 16; i++)); do printf '\xff\xff\xff\xff'; done
} >"$root/data/images/plain/white.tga"
# The pictures the layout counts (loading backgrounds, help pages), as many as it says, are the white one too.
backgrounds=$(grep -o 'bgs_num="[0-9]*"' "$settings" | grep -o '[0-9][0-9]*')
pages=$(grep -o '<Frames num="[0-9]*"' "$settings" | grep -o '[0-9][0-9]*')
mkdir -p "$root"/data/images/gui/loading "$root"/data/images/gui/help
for ((n = 1; n <= backgrounds; n++)); do cp "$root/data/images/plain/white.tga" "$root/data/images/gui/loading/load_bg_$n.tga"; done
for ((n = 1; n <= pages; n++)); do cp "$root/data/images/plain/white.tga" "$root/data/images/gui/help/help_$n.tga"; done
cat >"$root/data/properties/default.xml" <<'XML'
<Properties>
  <String id="IDS_GAME_TITLE">Zumbrel test</String>
</Properties>
XML
{
  echo '<ResourceManifest><Resources id="Init">'
  for font in 11 12 18 20 NUMS GOLD_NUMS GOLD_NUMS_SMALL SILVER_NUMS_SMALL; do
    echo "<Font id=\"FONT_ARIAL_$font\" path=\"!sys:Arial\" size=\"12\"/>"
  done
  for font in WHITE BLACK; do echo "<Font id=\"FONT_CREDITS_$font\" path=\"!sys:Arial\" size=\"12\"/>"; done
  for cursor in POINTER POINTER_DOWN DRAGGING TEXT; do
    echo "<Image id=\"IMAGE_GFX_CUSTOM_$cursor\" path=\"data/images/plain/white\"/>"
  done
  echo '</Resources><Resources id="GUI">'
  images="BUTTON_SMALL_0 BUTTON_SMALL_1 BUTTON_MEDIUM_0 BUTTON_MEDIUM_1 BUTTON_BIG_0 BUTTON_BIG_1 BUTTON_BIG_2
          OPTIONS_SCROLL OPTIONS_SLIDER OPTIONS_CH_BOX DIALOG_BOX EDIT_BG MAINMENU_CHANGE_0 MAINMENU_CHANGE_1"
  for name in START OPTIONS HELP EXIT; do images+=" MAINMENU_${name}_0 MAINMENU_${name}_1"; done
  for name in SURV RELAX; do images+=" MAINMENU_${name}_0 MAINMENU_${name}_1 MAINMENU_${name}_2"; done
  for side in LEFT RIGHT DOWN; do images+=" MAP_BUTTON_${side}_0 MAP_BUTTON_${side}_1 MAP_BUTTON_${side}_2"; done
  for id in $images; do echo "<Image id=\"IMAGE_$id\" path=\"data/images/plain/white\"/>"; done
  echo '</Resources><Resources id="MainMenu">'
  echo '<Image id="IMAGE_MainMenu_ACC_ADD_USER_BG" path="data/images/plain/white"/>'
  echo '</Resources></ResourceManifest>'
} >"$root/data/properties/resources.xml"

# Points from the shipped layout: Options (226, 560), the music slider's middle
# (450, 232), the full-screen box (231, 332), OK (305, 494), Exit (576, 560),
# Yes (305, 380). The first run starts in full screen, where the dummy display's
# 1024 x 768 shows the game scaled by 1.28; a script's points are the game's in
# every window mode. The menu is up by update 700 and each window opens or closes
# within 100 updates.
first=$work/first.txt
{
  echo "700 move 400 300"
  for ((i = 0; i < 12; i++)); do echo "700 key 8"; done
  echo "701 text Ann"
  echo "702 key 13"
  echo "900 click 226 560"
  echo "1000 click 450 232"
  echo "1010 click 231 332"
  echo "1100 click 305 494"
  echo "1250 click 576 560"
  echo "1350 click 305 380"
} >"$first"
second=$work/second.txt
printf '700 click 576 560\n800 click 305 380\n' >"$second"

# run HOME-FOLDER OUTPUT OPTION...: one run with its own per-user folders.
run() {
  local home=$1 out=$2
  shift 2
  mkdir -p "$home"
  at_home "$home" "$program" -changedir="$root" -fast -frames=3000 ${DUMP:+-dump=$home/frames} "$@" >"$out" 2>"$out.err" || {
    echo "zumbrel failed:"; cat "$out" "$out.err"; exit 1; }
  local updates
  updates=$(sed -n 's/^updates=\([0-9]*\).*/\1/p' "$out")
  [ "$updates" -lt 3000 ] || { echo "the run did not end at Exit, Yes:"; cat "$out"; exit 1; }
}

home=$work/player
run "$home" "$work/run1.txt" -script="$first"
profile=$(find "$home/data" -name Ann.xml)
[ -n "$profile" ] || { echo "no profile for Ann"; find "$home"; exit 1; }
grep -q 'id="MUSIC_VOLUME" value="50"' "$profile" || { echo "music not at half:"; cat "$profile"; exit 1; }
grep -q 'id="Ann"' "$(dirname "$profile")/Users.xml" || { echo "Ann is not listed"; exit 1; }
grep -rq '"Last_User" string "Ann"' "$home/config" || { echo "Last_User is not Ann"; grep -r . "$home/config"; exit 1; }
echo "first run: Ann created at half music"

run "$home" "$work/run2.txt" -script="$second"
grep -q 'id="MUSIC_VOLUME" value="50"' "$profile" || { echo "the second run lost the music volume"; exit 1; }
# Its points are unscaled: it ran in the window that the settings keep (mode 0).
grep -rq '"ScreenMode" number 0' "$home/config" || { echo "the window was not kept:"; grep -r . "$home/config"; exit 1; }
grep -rq '"MusicVolume" number 50' "$home/config" || { echo "the music is not at half"; exit 1; }
echo "second run: Ann in a window, music at half"

# Recorded, then replayed from empty folders: the same pictures at equal update counts.
run "$work/rec" "$work/rec.txt" -script="$first" -record -demofile="$work/run.dmo" -dump="$work/recorded"
run "$work/play" "$work/play.txt" -play -demofile="$work/run.dmo" -dump="$work/replayed"
compared_updates=$work/compared.txt same_frames "$work/recorded" "$work/replayed"
# At least 20 pictures pair, some after each scripted input.
spread_enough "$work/compared.txt" "$first"
