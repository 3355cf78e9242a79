#!/bin/sh
# Headless, SDL offers no GPU: the test refuses the renderer, exits 1 and caches it.
set -u
test3d="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(SDL_VIDEODRIVER=dummy "$test3d" -settings="$dir" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 1 ] || { echo "expected exit 1, got $status"; exit 1; }
echo "$out" | grep -q 'failure reason: "No hardware renderer"' || exit 1
grep -q "No hardware renderer" "$dir/registry.txt" || { echo "not cached"; exit 1; }
# With software accepted, the scenes run and pass on SDL's software renderer.
out=$(SDL_VIDEODRIVER=dummy "$test3d" -settings="$dir/accept" -renderer=software -accept-software 2>&1) || {
    echo "$out"; echo "scenes failed"; exit 1; }
echo "$out" | grep -q "scene 5" || exit 1
exit 0
