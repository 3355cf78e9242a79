#!/usr/bin/env bash
# Each row runs one program in an empty scratch folder of its own, with per-user
# folders of its own: the exit status, a pattern its output must hold (out: stdout,
# err: stderr), and whether the folder may hold a file afterwards (help, a refused
# option and a failure write nothing).
set -uo pipefail
bin=$1
game=$2
source "$(dirname "$0")/../../support/headless-env.sh"
empty=$work/empty-game
mkdir -p "$empty"
failures=0

# row STATUS STREAM PATTERN WRITES PROGRAM ARG...
row() {
  local status=$1 stream=$2 pattern=$3 writes=$4 program=$5
  shift 5
  local cwd home
  cwd=$(mktemp -d "$work/cwd.XXXXXX") home=$(mktemp -d "$work/home.XXXXXX")
  (cd "$cwd" && at_home "$home" "$bin/$program" "$@" >"$home.out" 2>"$home.err" </dev/null)
  local got=$?
  local what="$program $*"
  if [ "$got" -ne "$status" ]; then
    echo "FAIL $what: status $got, not $status"; tail -n 3 "$home.err"; failures=$((failures + 1)); return
  fi
  if ! grep -qE -- "$pattern" "$home.$stream"; then
    echo "FAIL $what: no \"$pattern\" on std$stream"; tail -n 3 "$home.out" "$home.err"; failures=$((failures + 1)); return
  fi
  if [ "$writes" = no ] && [ -n "$(ls -A "$cwd")" ]; then
    echo "FAIL $what: wrote $(ls -A "$cwd" | head -n 3 | tr '\n' ' ')"; failures=$((failures + 1)); return
  fi
  echo "ok $what"
}

programs="artgen artsheet autoplay crashreporter datacheck enginedemo fontgen gfxdemo imgconv levelgen mixdown
  musicgen musicprobe orderdump pak paramdump particledemo particlegen profiletool resdump screengallery sfxgen
  soundcheck test3d textdemo vorbispack widgetgallery xmldump zumbrel"
# Help, in both dash styles, and an unknown option, before anything else: usage, nothing written.
for program in $programs; do
  row 0 out '^usage: ' no "$program" --help
  row 0 out '^usage: ' no "$program" -help
  row 2 err 'unknown option --no-such-option' no "$program" --no-such-option
done

# The programs that need arguments show their usage without them.
for program in artgen artsheet crashreporter fontgen gfxdemo imgconv levelgen mixdown musicgen musicprobe orderdump \
  particledemo particlegen profiletool resdump screengallery sfxgen textdemo vorbispack widgetgallery xmldump; do
  row 2 err '^usage: ' no "$program"
done
row 1 err '^usage: pak' no pak # its commands' errors, an unknown one too, are status 1

# Numbers that are none, named with their option.
row 2 err '-frames takes a whole number, not "abc"' no zumbrel -frames=abc
row 2 err '-level takes a whole number, not "abc"' no zumbrel -level=abc
row 2 err '-frames takes a whole number' no enginedemo -frames=abc
row 2 err '-seed takes a whole number' no autoplay -level=1 -mode=story -seed=x
row 2 err '-fast takes a whole number' no autoplay --fast=fast
row 2 err '-level takes a whole number' no orderdump -mode=story -level=one
row 2 err '-frames takes a whole number, not "ten"' no particledemo -effect=1 -frames=ten -dump=out
row 2 err '-passes takes a whole number after it, not "x"' no musicgen a.score out.mid -passes x
row 2 err '-width takes a whole number after it' no textdemo -sysfont Sans 12 -width wide -out out.png hi
row 2 err '-width takes a whole number after it, not "wide"' no textdemo -sysfont Sans 12 --width=wide -out out.png hi
row 0 out '^width [1-9]' yes textdemo -sysfont Sans 12 -width=120 -out=out.png hi
row 2 err '-sysfont takes a face and a size in points from 1 to 500, not "big"' no textdemo -sysfont Sans big -out out.png hi
row 2 err '-sysfont takes a face and a size in points from 1 to 500, not "0"' no textdemo -sysfont Sans 0 -out out.png hi
row 2 err '-probe takes whole numbers' no gfxdemo -probe=x out.png
row 2 err '-modes takes a whole number' no autoplay -campaign -modes=x
# A level the tables do not hold is refused with their range once they are read.
row 2 err 'no level 999: the tables hold levels 1 to [0-9]+' no zumbrel -changedir="$game" -fast -level=999 -mode=story
row 2 err 'no level 999: the tables hold levels 1 to [0-9]+' no autoplay -changedir="$game" -fast -level=999 -mode=story
# A run that played nothing fails and says so, in full screen (the default) and in a window.
for window in -fullscreen -windowed; do
  row 1 err "the level's clock never started" no autoplay -changedir="$game" $window -level=3 -mode=story -fast -frames=50
  row 1 err 'the player served nobody' no autoplay -changedir="$game" $window -level=3 -mode=story -fast -limit=2
  row 1 out '^soak FAIL: .*nobody was served' no autoplay -changedir="$game" $window -soak=1 -mode=relax -skill=idle -fast
done
# The tools find the game folder beside the program, whatever the current folder, or take -data=.
row 0 out '^level 1: [1-9][0-9]* arrivals, [1-9][0-9]* orders' no orderdump --mode=story --level=1
row 0 out '^level 1: [1-9][0-9]* arrivals' no orderdump -mode=story -level=1 -data="$game"
row 1 err "no game data in $empty" no orderdump -mode=story -level=1 -data="$empty"
row 0 out 'Stove_Time' no paramdump
row 1 err "no game data in $empty" no soundcheck -data="$empty"
row 0 out '' no soundcheck
row 0 out '^group Init: [1-9]' no resdump data/properties/resources.xml Init
row 0 out 'the data set is whole \([1-9][0-9]* files in data/' no datacheck
row 2 err "no game data in $empty" no datacheck "$empty"
row 0 out '' yes particledemo -effect=1 -frames=2 -dump=frames
row 2 err '-effect takes an emitter number from 0 to [0-9]+, not 99' no particledemo -effect=99 -frames=2 -dump=frames
row 1 err 'cannot read the effect file /no-such-effects.pyro' no particledemo -file=/no-such-effects.pyro -frames=2 -dump=frames
row 2 err 'unknown mode stew \(story, survival or relax\)' no orderdump -mode=stew -level=1
# A recording that cannot be written, and a replay that cannot go on as recorded, fail and say so.
row 1 err 'the recording could not be written to /dev/null/run.dmo' no zumbrel -fast -frames=20 -record \
  -demofile=/dev/null/run.dmo
row 1 err 'the recording could not be written to /dev/null/run.dmo' no autoplay -windowed -fast -frames=20 \
  -level=1 -mode=story -record -demofile=/dev/null/run.dmo
# A recording of 100 updates replayed by a run that goes on past them.
(at_home "$work/short" "$bin/autoplay" -windowed -fast -frames=100 -level=1 -mode=story -record \
  -demofile="$work/short.dmo" >/dev/null 2>&1 || true)
row 1 err 'The demo ends at update 100' no autoplay -windowed -fast -level=1 -mode=story -play -demofile="$work/short.dmo"

# The benchmarks refuse what they do not know; the level benchmark's own options follow the rules.
# A build without benchmarks (the sanitizer builds) has none of them to ask.
for bench in bench_common bench_mixer bench_png bench_xml bench_particles; do
  if [ -x "$bin/$bench" ]; then
    row 0 out '^benchmark \[' no "$bench" -help
    row 1 err 'unrecognized command-line flag' no "$bench" --no-such-option
  fi
done
if [ -x "$bin/bench_level" ]; then
  row 0 out '^usage: bench_level' no bench_level --help
  row 2 err 'unknown option --no-such-option' no bench_level --no-such-option
  row 2 err '-frames takes a whole number' no bench_level -frames=many
fi

[ "$failures" -eq 0 ] || { echo "$failures rows failed"; exit 1; }
echo "every row holds"
