#!/usr/bin/env bash
# Runs zumbrel headless on a tiny data set made here: the logo, the title
# screen with its growing bar and the main menu; then a recorded run replays to
# identical pictures at equal update counts.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tests/support/same-frames.sh"
source "$(dirname "$0")/../../tests/support/headless-env.sh"
user_folders "$work"

root=$work/game
mkdir -p "$root"/data/properties "$root"/data/images/gui/{intro,loading} "$root"/data/images/cursors

# tga FILE W H B G R: an opaque 32-bit picture of one colour.
tga() {
  local file=$1 w=$2 h=$3 pixel
  pixel=$(printf '\\x%02x\\x%02x\\x%02x\\xff' "$4" "$5" "$6")
  {
    printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf "\\x$(printf %02x $((w & 255)))\\x$(printf %02x $((w >> 8)))"
    printf "\\x$(printf %02x $((h & 255)))\\x$(printf %02x $((h >> 8)))"
    printf '\x20\x28'
    for ((i = 0; i < w * h; i++)); do printf "$pixel"; done
  } >"$file"
}
tga "$root/data/images/gui/intro/studio.tga" 40 20 0 0 255
tga "$root/data/images/gui/loading/load_bg_1.tga" 8 8 90 40 20
tga "$root/data/images/gui/loading/logo.tga" 10 10 0 200 0
tga "$root/data/images/gui/loading/scale.tga" 200 6 0 255 255
tga "$root/data/images/gui/loading/scale_forward.tga" 4 6 255 255 255
for name in pointer pointer_down dragging text button; do
  tga "$root/data/images/cursors/$name.tga" 4 4 255 255 255
done

cat >"$root/data/properties/settings.xml" <<'XML'
<Settings>
  <Logo_1 img="studio"/>
  <URL open="0"/>
  <LoadThread scale_x="300" scale_y="500" text_c_x="400" text_y="470" logo_x="10" logo_y="10" bgs_num="1" manual_load_time="0"/>
</Settings>
XML
cat >"$root/data/properties/default.xml" <<'XML'
<Properties>
  <String id="IDS_GAME_TITLE">Zumbrel test</String>
  <String id="IDS_Loading_thread">Loading</String>
</Properties>
XML
{
  echo '<ResourceManifest>'
  echo '<Resources id="Init">'
  for font in FONT_ARIAL_11 FONT_ARIAL_12 FONT_ARIAL_18 FONT_ARIAL_20 FONT_ARIAL_NUMS FONT_ARIAL_GOLD_NUMS \
              FONT_ARIAL_GOLD_NUMS_SMALL FONT_ARIAL_SILVER_NUMS_SMALL FONT_CREDITS_WHITE FONT_CREDITS_BLACK; do
    echo "<Font id=\"$font\" path=\"!sys:Arial\" size=\"12\"/>"
  done
  echo '<Image id="IMAGE_GFX_CUSTOM_POINTER" path="data/images/cursors/pointer"/>'
  echo '<Image id="IMAGE_GFX_CUSTOM_POINTER_DOWN" path="data/images/cursors/pointer_down"/>'
  echo '<Image id="IMAGE_GFX_CUSTOM_DRAGGING" path="data/images/cursors/dragging"/>'
  echo '<Image id="IMAGE_GFX_CUSTOM_TEXT" path="data/images/cursors/text"/>'
  echo '</Resources>'
  echo '<Resources id="GUI">'
  for id in BUTTON_SMALL_0 BUTTON_SMALL_1 BUTTON_MEDIUM_0 BUTTON_MEDIUM_1 BUTTON_BIG_0 BUTTON_BIG_1 BUTTON_BIG_2 \
            MAINMENU_START_0 MAINMENU_START_1 MAINMENU_OPTIONS_0 MAINMENU_OPTIONS_1 MAINMENU_HELP_0 MAINMENU_HELP_1 \
            MAINMENU_EXIT_0 MAINMENU_EXIT_1 MAINMENU_SURV_0 MAINMENU_SURV_1 MAINMENU_SURV_2 MAINMENU_RELAX_0 \
            MAINMENU_RELAX_1 MAINMENU_RELAX_2 MAINMENU_CHANGE_0 MAINMENU_CHANGE_1 OPTIONS_SCROLL OPTIONS_SLIDER \
            OPTIONS_CH_BOX DIALOG_BOX EDIT_BG MAP_BUTTON_LEFT_0 MAP_BUTTON_LEFT_1 MAP_BUTTON_LEFT_2 \
            MAP_BUTTON_RIGHT_0 MAP_BUTTON_RIGHT_1 MAP_BUTTON_RIGHT_2 MAP_BUTTON_DOWN_0 MAP_BUTTON_DOWN_1 \
            MAP_BUTTON_DOWN_2; do
    echo "<Image id=\"IMAGE_$id\" path=\"data/images/cursors/button\"/>"
  done
  echo '</Resources>'
  echo '<Resources id="MainMenu">'
  echo '<Image id="IMAGE_MainMenu_ACC_ADD_USER_BG" path="data/images/cursors/button"/>'
  echo '</Resources>'
  echo '</ResourceManifest>'
} >"$root/data/properties/resources.xml"

# The logo runs 270 updates, the fades 55 each; closing the window at 520 quits from the menu.
echo "520 close" >"$work/script.txt"
run() {
  "$program" -changedir="$root" -windowed -fast -frames=1500 "$@" >"$work/out.txt" 2>"$work/err.txt" || {
    echo "zumbrel failed:"; cat "$work/out.txt" "$work/err.txt"; exit 1; }
}

run -script="$work/script.txt" -dump="$work/frames"
screens=$(grep -o 'screen [A-Za-z]*' "$work/out.txt" | tr '\n' ' ')
[ "$screens" = "screen DevPubLogo screen TitleScreen screen MainMenu " ] || { echo "screens: $screens"; cat "$work/out.txt"; exit 1; }
updates=$(sed -n 's/^updates=\([0-9]*\).*/\1/p' "$work/out.txt")
[ "$updates" -lt 1500 ] || { echo "the menu did not end the run"; exit 1; }
ls "$work/frames" | grep -q png || { echo "no frames dumped"; exit 1; }
echo "ran $updates updates through $(ls "$work/frames" | wc -l) frames"

# The logo (fully shown from update 85 to 185), the title screen and the menu are three different pictures.
last_before() { ls "$1" | awk -F'-u' -v limit="$2" '{ split($2, u, "."); if (u[1] + 0 <= limit) name = $0 } END { print name }'; }
logo=$(last_before "$work/frames" 150)
title=$(last_before "$work/frames" 360)
menu=$(last_before "$work/frames" 515)
sums=$(for f in "$logo" "$title" "$menu"; do md5sum <"$work/frames/$f"; done | sort -u | wc -l)
[ "$sums" = 3 ] || { echo "logo, title and menu frames are not three pictures: $logo $title $menu"; exit 1; }

# A recorded run replays to the same screens and the same pictures at equal update counts.
run -script="$work/script.txt" -record -demofile="$work/run.dmo" -dump="$work/recorded"
cp "$work/out.txt" "$work/recorded.txt"
[ -s "$work/run.dmo" ] || { echo "no demo file written"; exit 1; }
run -play -demofile="$work/run.dmo" -dump="$work/replayed"
summary() { grep -E '^\[|^updates=' "$1" | sed -E 's/ frames=[0-9]+//'; }
diff -u <(summary "$work/recorded.txt") <(summary "$work/out.txt") || { echo "the replay differs"; exit 1; }
compared_updates=$work/compared.txt same_frames "$work/recorded" "$work/replayed"
# At least 20 pictures pair, some after each scripted input.
spread_enough "$work/compared.txt" "$work/script.txt"
# Fatal start-up errors end the run with a failure status: a manifest that cannot be
# read, and a menu group that fails on the loading thread (shown, then shut down).
cp -r "$root" "$work/broken"
sed -i 's|IMAGE_EDIT_BG" path="data/images/cursors/button"|IMAGE_EDIT_BG" path="data/images/none"|' "$work/broken/data/properties/resources.xml"
for case in broken nomanifest; do
  [ "$case" = nomanifest ] && rm "$work/broken/data/properties/resources.xml"
  if "$program" -changedir="$work/broken" -windowed -fast -frames=1500 >"$work/out.txt" 2>"$work/err.txt"; then
    echo "$case: zumbrel ended with status 0"; exit 1
  fi
  grep -q 'FATAL ERROR' "$work/err.txt" || { echo "$case: no error shown"; cat "$work/err.txt"; exit 1; }
  ! grep -q 'screen MainMenu' "$work/out.txt" || { echo "$case: the menu was shown"; exit 1; }
done
echo "1 passed, 0 failed"
