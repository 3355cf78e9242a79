#!/usr/bin/env bash
# The game for Windows, made and tried on a Debian machine: the libraries
# cross-built from Debian's sources (cached), the project cross-built with
# mingw-w64, the unit tests run under Wine, and zumbrel.exe started under Wine on
# an Xvfb display of its own until its main menu shows. Writes OUT_DIR/menu.png
# (the menu as Wine showed it) and OUT_DIR/zumbrel-windows.zip (the playable game:
# programs, DLLs and the data set built natively).
#   tools/windows/build-and-smoke.sh OUT_DIR
# KIVO_WINDOWS_SKIP_TESTS=1 leaves out the unit tests; KIVO_WINDOWS_JOBS sets the build's jobs (all cores).
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
jobs=${KIVO_WINDOWS_JOBS:-$(nproc)}
started=$(date +%s)
log() { echo "build-and-smoke: $* ($(( $(date +%s) - started )) s)" >&2; }

# The data set comes from the native build: its generators need the build machine's libraries.
tools/ensure-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" >/dev/null
log "native build and data set ready"

KIVO_WINDOWS_PREFIX=$(KIVO_WINDOWS_JOBS=$jobs tools/windows/build-deps.sh | tail -n 1)
export KIVO_WINDOWS_PREFIX
log "libraries in $KIVO_WINDOWS_PREFIX"

# Libraries of other source versions: what an earlier configure found of them is stale.
mkdir -p build-windows
if [[ "$(cat build-windows/kivo-prefix.txt 2>/dev/null)" != "$KIVO_WINDOWS_PREFIX" ]]; then
  rm -f build-windows/CMakeCache.txt
fi
cmake --preset windows >/dev/null
echo "$KIVO_WINDOWS_PREFIX" >build-windows/kivo-prefix.txt
cmake --build --preset windows -j"$jobs" >/dev/null
bin=$root/build-windows/bin
cp "$KIVO_WINDOWS_PREFIX"/bin/*.dll "$bin"/
# fontconfig's DLL in bin/ reads its configuration from bin/../etc/fonts.
rm -rf build-windows/etc && mkdir -p build-windows/etc && cp -r "$KIVO_WINDOWS_PREFIX/etc/fonts" build-windows/etc/
# The game finds its folder beside the programs' (bin/../game), as in the native build.
rm -rf build-windows/game
ln -s "$root/build/game" build-windows/game
log "cross-built"

# A Wine prefix of its own: nothing of the user's Wine is read or changed.
export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1 || wine wineboot >/dev/null 2>&1
log "Wine prefix ready"

if [[ ${KIVO_WINDOWS_SKIP_TESTS:-0} != 1 ]]; then
  tools/windows/wine-tests.sh build-windows "$jobs"
  log "unit tests passed under Wine"
fi

# Wine's desktop process keeps the display it started with (none for the tests): a
# fresh Wine server starts the game on the display below.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# A display of its own, on the first free number from 90.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
finish() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap finish EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

run=$(mktemp -d)
DISPLAY=":$display" SDL_VIDEODRIVER=windows SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$run/data" XDG_CONFIG_HOME="$run/config" \
  wine "$bin/zumbrel.exe" -windowed >"$run/out.txt" 2>"$run/err.txt" &
game=$!
for _ in $(seq 240); do
  grep -q 'screen MainMenu' "$run/out.txt" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.5
done
grep -q 'screen MainMenu' "$run/out.txt" || {
  echo "the main menu never showed under Wine" >&2
  cat "$run/out.txt" "$run/err.txt" >&2
  exit 1
}
sleep 3 # the menu's fade-in
import -display ":$display" -window root "$out/menu.png"
# A menu, not a blank or one-coloured screen.
spread=$(convert "$out/menu.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "the screenshot is nearly one colour ($spread)" >&2; exit 1; }
log "main menu shown under Wine: $out/menu.png"
finish
trap - EXIT

# The zip: the programs and DLLs in bin/, the data set in game/, as the game looks for
# it, and fontconfig's configuration in etc/fonts.
stage=$(mktemp -d)
mkdir -p "$stage/zumbrel/bin"
cp "$bin"/zumbrel.exe "$bin"/crashreporter.exe "$bin"/*.dll "$stage/zumbrel/bin/"
# Without their debug sections: the crash handler names functions from the symbol
# table, which stays, and build-windows/bin keeps the whole files for a report's
# addresses.
x86_64-w64-mingw32-strip --strip-debug "$stage"/zumbrel/bin/*
cp -rL build/game "$stage/zumbrel/game"
cp -r build-windows/etc "$stage/zumbrel/etc"
rm -f "$out/zumbrel-windows.zip"
(cd "$stage" && zip -qr "$out/zumbrel-windows.zip" zumbrel)
rm -rf "$stage" "$run"
log "wrote $out/zumbrel-windows.zip"
