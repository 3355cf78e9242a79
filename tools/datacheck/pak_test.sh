#!/bin/sh
# pak_test.sh DATACHECK PAK GAMEDIR: an installed game's folder, holding only
# main.pak, checks whole as the game reads it; the same archive cut short is
# named with what is wrong with it.
set -eu
datacheck=$1 pak=$2 game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/installed"
(cd "$game" && "$pak" pack "$work/installed/main.pak" ./data/ >/dev/null)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$datacheck" "$work/installed" >"$work/out" || { echo "FAIL: the archive alone does not check whole:"; head -n 20 "$work/out"; exit 1; }
size=$(wc -c <"$work/installed/main.pak")
head -c $((size / 2)) "$work/installed/main.pak" >"$work/cut" && mv "$work/cut" "$work/installed/main.pak"
if "$datacheck" "$work/installed" >"$work/out"; then echo "FAIL: a cut archive passed"; exit 1; fi
grep -q "^main.pak is cut short" "$work/out" || { echo "FAIL: the cut archive is not named:"; head -n 5 "$work/out"; exit 1; }
echo "datacheck pak: ok"
