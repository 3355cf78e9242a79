# Sourced by the level scripts: plays one story level headless for a player who
# has done the first tutorial, records it and replays the recording twice. Expects program,
# profiletool, root (the game folder), script, level and frames to be set.
# replay_level fails unless the three runs end alike and show identical pictures
# at equal level updates.
work=$(mktemp -d)
# KEEP_WORK=1 keeps the runs for a look at a failure.
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
echo "work: $work"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export KIVO_DEBUG_OUTPUT=0

# Every run starts from the same fresh player: the level may store what the player bought.
fresh() {
  "$profiletool" delete zumbrel >/dev/null 2>&1 || true
  "$profiletool" create zumbrel >/dev/null
  "$profiletool" set zumbrel GAME_Tutor_enabled_1 1 >/dev/null
}
run() {
  local name=$1
  shift
  fresh
  "$program" -changedir="$root" -windowed -fast -hitboxes -level="$level" -mode=story -frames="$frames" "$@" \
    -dump="$work/$name" >"$work/$name.txt" 2>"$work/$name.err"
  grep -qE '^result=' "$work/$name.txt" || { echo "$name: no result line"; cat "$work/$name.txt" "$work/$name.err"; exit 1; }
}
# The run stops a number of updates after the game screen is seen, which follows the
# loading thread: the clock it stops at is left out (the pictures show the clock).
line() { grep -E '^result=' "$work/$1.txt" | sed -E 's/ clock=[0-9]+//'; }
# The loading screen follows the machine, not the demo: only frames from the level's start count.
start() { echo $(( $(grep -oE '^updates=[0-9]+' "$work/$1.txt" | cut -d= -f2) - frames )); }

# The runs' level starts may lie apart by the loading time: frames pair by level update.
compare() {
  local a=$1 b=$2 same=0 differ=0 first="" levelA levelB update twin mine
  levelA=$(start "$a") levelB=$(start "$b")
  for frame in "$work/$a"/*.png; do
    update=${frame##*-u}
    update=$((10#${update%.png}))
    [ "$update" -ge "$levelA" ] || continue
    twin=$(ls "$work/$b"/*-u"$(printf %05d $((update - levelA + levelB)))".png 2>/dev/null | tail -n 1 || true)
    [ -n "$twin" ] || continue
    mine=$(ls "$work/$a"/*-u"$(printf %05d "$update")".png | tail -n 1)
    if cmp -s "$mine" "$twin"; then
      same=$((same + 1))
    else
      differ=$((differ + 1))
      [ -n "$first" ] || first=$((update - levelA))
    fi
  done
  echo "$a / $b: $same level updates with identical pictures, $differ differing${first:+ (first at level update $first)}"
  [ "$differ" -eq 0 ] || exit 1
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
