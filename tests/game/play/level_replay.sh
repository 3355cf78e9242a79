# Sourced by the level scripts: plays one story level headless for a player who
# has done the first tutorial, records it and replays the recording twice. Expects program,
# profiletool, root (the game folder), script, level and frames to be set; window, when
# set (empty: the default full screen), replaces -windowed; seed, when set, fixes the
# level's chance (tips, orders) for every run.
# replay_level fails unless the three runs end alike and show identical pictures
# at equal level updates, enough of them and spread over the run.
. "$(dirname "${BASH_SOURCE[0]}")/../../support/same-frames.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/headless-env.sh"
echo "work: $work"
user_folders "$work"

# Every run starts from the same fresh player: the level may store what the player bought.
fresh() {
  "$profiletool" delete zumbrel >/dev/null 2>&1 || true
  "$profiletool" create zumbrel >/dev/null
  "$profiletool" set zumbrel GAME_Tutor_enabled_1 1 >/dev/null
}
window=${window--windowed}
run() {
  local name=$1
  shift
  fresh
  "$program" -changedir="$root" ${window:+"$window"} -fast -hitboxes -level="$level" -mode=story ${seed:+-seed="$seed"} -frames="$frames" "$@" \
    -dump="$work/$name" >"$work/$name.txt" 2>"$work/$name.err"
  grep -qE '^result=' "$work/$name.txt" || { echo "$name: no result line"; cat "$work/$name.txt" "$work/$name.err"; exit 1; }
}
# A level run's -frames count from the update the game screen came up, so the runs
# all end at the same level update: the whole line compares, the clock included.
line() { grep -E '^result=' "$work/$1.txt"; }
# The update at which the level came up.
start() { echo $(( $(grep -oE '^updates=[0-9]+' "$work/$1.txt" | cut -d= -f2) - frames )); }

# Frames pair by level update: unpaced runs draw every tenth level update, and take the
# loading thread's end at the same update, so the pictures before the level pair too.
# At least 20 must pair, some after each scripted input, and none may differ.
compare() {
  local a=$1 b=$2 levelA levelB
  levelA=$(start "$a") levelB=$(start "$b")
  echo -n "$a / $b: "
  compared_updates=$work/compared.txt same_frames "$work/$a" "$work/$b" "" $((levelB - levelA)) || exit 1
  awk -v start="$levelA" '{ print $1 - start }' "$work/compared.txt" >"$work/compared-level.txt"
  spread_enough "$work/compared-level.txt" "$script" || exit 1
}

replay_level() {
  run recorded -script="$script" -record -demofile="$work/level.dmo"
  [ -s "$work/level.dmo" ] || { echo "no demo file written"; exit 1; }
  run first -play -demofile="$work/level.dmo"
  run second -play -demofile="$work/level.dmo"
  # Every run ends alike: the game's state replays exactly.
  for name in first second; do
    [ "$(line recorded)" = "$(line "$name")" ] || { echo "the replay ends differently: $(line recorded) / $(line "$name")"; exit 1; }
  done
  compare recorded first
  compare first second
  line recorded
}
