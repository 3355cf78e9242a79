# Sourced by the loop replays: a scratch folder with a copy of the game, runs of zumbrel
# in it, and the comparison of two runs' pictures. Expects program, root (the game
# folder) and frames to be set; compare also expects script (the scripted inputs).
. "$(dirname "${BASH_SOURCE[0]}")/../../support/same-frames.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/headless-env.sh"
echo "work: $work"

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
  at_home "$home" "$program" -changedir="$game" -windowed -fast -frames=$frames "$@" >"$home.txt" 2>"$home.err" ||
    { echo "$name: zumbrel failed"; cat "$home.txt" "$home.err"; exit 1; }
  local updates
  updates=$(sed -n 's/^updates=\([0-9]*\).*/\1/p' "$home.txt")
  [ "$updates" -lt "$frames" ] || { echo "$name: the run did not end at Exit, Yes"; cat "$home.txt"; exit 1; }
}

# Unpaced runs draw at the same update counts and take the loading thread's end at the
# same update, so every picture pairs: the title, the fades, the loading screens and
# the updates about each scripted input included. compare fails unless at least 20
# update counts pair and some do after each input.
compare() {
  local a=$1 b=$2
  echo -n "$a / $b: "
  compared_updates=$work/compared.txt same_frames "$work/$a/frames" "$work/$b/frames" || exit 1
  spread_enough "$work/compared.txt" "$script" || exit 1
}
