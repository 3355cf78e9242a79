#!/bin/sh
# install_test.sh BUILD: `cmake --install BUILD --prefix DIR` puts the program and
# main.pak under DIR (listed in install_manifest.txt), whatever prefix the build was configured with, and the
# installed game, started from there headless, reaches its main menu on the
# archive alone.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
[ -f "$prefix/share/zumbrel/main.pak" ] || { echo "FAIL: no main.pak under the given prefix"; cat "$work/install.log"; exit 1; }
[ ! -e "$prefix/share/zumbrel/data" ] || { echo "FAIL: loose data installed beside the archive"; exit 1; }
# The manifest lists the archive with the other installed files, and only files that are there.
grep -qxF "$prefix/share/zumbrel/main.pak" "$build/install_manifest.txt" || { echo "FAIL: main.pak is not in install_manifest.txt"; exit 1; }
while IFS= read -r file; do
  [ -e "$file" ] || { echo "FAIL: install_manifest.txt lists $file, which is not there"; exit 1; }
done <"$build/install_manifest.txt"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Started from another folder: the game finds its data beside its own program.
cd "$work"
status=0
timeout 120 "$prefix/bin/zumbrel" -windowed -fast -frames=4000 >"$work/out" 2>"$work/err" || status=$?
grep -q "screen MainMenu" "$work/out" || { echo "FAIL: the installed game never reached its menu (exit $status)"; tail -n 20 "$work/out" "$work/err"; exit 1; }
echo "install: ok"
