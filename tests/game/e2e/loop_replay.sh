# Sourced by the loop replays: a scratch folder with a copy of the game, runs of zumbrel
# in it, and the comparison of two runs' pictures. Expects program, root (the game
# folder) and frames to be set; compare also expects script (the scripted inputs).
. "$(dirname "${BASH_SOURCE[0]}")/../../support/same-frames.sh"
work=$(mktemp -d)
# KEEP_WORK=1 keeps the runs for a look at a failure.
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
echo "work: $work"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export KIVO_DEBUG_OUTPUT=0

game=$work/game
cp -r "$root/data" "$game.data" && mkdir -p "$game" && mv "$game.data" "$game/data"

# Every guest keeps one short heart, so a guest left unserved leaves soon and the day ends.
shorten_hearts() {
  local settings=$game/data/properties/settings_ingame.xml
  sed -i -E 's/<Heart Num="[0-9]+" Delta_1="[0-9]+" Delta_2="[0-9]+" Delta_3="[0-9]+" Delta_4="[0-9]+"/<Heart Num="1" Delta_1="200" Delta_2="200" Delta_3="200" Delta_4="200"/' \
    "$settings"
  grep -q '<Heart Num="1" Delta_1="200"' "$settings" || { echo "no guest hearts to shorten"; exit 1; }
}

# start NAME ARGS...: a run of zumbrel in the folders $work/NAME, which must end
# at Exit, Yes before the frame limit.
start() {
  local name=$1 home=$work/$1
  shift
  mkdir -p "$home"
  XDG_RUNTIME_DIR=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    "$program" -changedir="$game" -windowed -fast -frames=$frames "$@" >"$home.txt" 2>"$home.err" ||
    { echo "$name: zumbrel failed"; cat "$home.txt" "$home.err"; exit 1; }
  local updates
  updates=$(sed -n 's/^updates=\([0-9]*\).*/\1/p' "$home.txt")
  [ "$updates" -lt "$frames" ] || { echo "$name: the run did not end at Exit, Yes"; cat "$home.txt"; exit 1; }
}

# The spans "first last" of every fade or loading screen either run shows, and
# the few updates from every scripted key or click: an input changes the screens
# between two updates, so the pictures drawn about it show them before or after
# it, as the machine draws.
fades() {
  { cat "$work/$1.txt" "$work/$2.txt" | sed -n 's/^\[\([0-9]*\)\] \(fade\|loading\) \(on\|off\)$/\1 \3/p'
    awk '{ print $1, "on"; print $1 + 5, "off" }' "$script"; } | sort -n -k1,1 -k2,2r | awk '
    $2 == "on" { if (open++ == 0) first = $1 }
    $2 == "off" { if (--open == 0) print first, $1 }'
}
fading() {
  local u=$1 first last
  while read -r first last; do
    [ "$u" -ge "$first" ] && [ "$u" -le "$last" ] && return 0
  done <"$work/fades.txt"
  return 1
}
# Pictures count from the later of the two runs' first main menu: the title screen before it
# follows the loading thread. (The menu shows again at the end, before Exit.)
not_compared() { [ "$1" -lt "${menu:-0}" ] || fading "$1"; }
compare() {
  local a=$1 b=$2 status=0
  fades "$a" "$b" >"$work/fades.txt"
  menu=$(for run in "$a" "$b"; do sed -n 's/^\[\([0-9]*\)\] screen MainMenu$/\1/p' "$work/$run.txt" | head -n 1; done |
    sort -n | tail -n 1)
  echo -n "$a / $b: "
  same_frames "$work/$a/frames" "$work/$b/frames" not_compared || status=$?
  # A slow build (the sanitizers) may draw at a fixed stride whose phase differs between runs,
  # so that no update count is drawn by both: nothing to compare, which is no failure.
  [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || exit 1
}
