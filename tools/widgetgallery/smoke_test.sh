#!/usr/bin/env bash
# widgetgallery end to end: the picture is written, and two runs give the same bytes.
set -euo pipefail
gallery=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$gallery" "$out/a.png"
"$gallery" "$out/b.png"
[[ -s "$out/a.png" ]] || { echo "no picture written"; exit 1; }
cmp -s "$out/a.png" "$out/b.png" || { echo "two runs differ"; exit 1; }
status=0
"$gallery" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || { echo "usage: status $status"; exit 1; }
echo "widgetgallery smoke test passed"
