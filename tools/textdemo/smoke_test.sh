#!/usr/bin/env bash
# textdemo end to end: an image font gives exact measures and a picture, a
# system face draws, and a broken descriptor fails with status 1.
set -euo pipefail
textdemo=$1
fixtures=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

result=$("$textdemo" --font "$fixtures/blocks.txt" --width 50 --justify right --out "$out/blocks.png" 'ABC CBA\nAB')
expected=$'width 86\nheight 30'
[[ "$result" == "$expected" ]] || { echo "image font: got '$result'"; exit 1; }
[[ -s "$out/blocks.png" ]] || { echo "no picture written"; exit 1; }

"$textdemo" --sysfont Arial 12 bold --width 120 --out "$out/sys.png" 'Hello, world' | grep -q '^width [1-9]'
[[ -s "$out/sys.png" ]] || { echo "no system-font picture"; exit 1; }

printf 'CreateLayer Main;;\nBogus 1;\n' >"$out/bad.txt"
status=0
"$textdemo" --font "$out/bad.txt" x >/dev/null 2>"$out/err.txt" || status=$?
[[ $status -eq 1 ]] || { echo "broken descriptor: status $status"; exit 1; }
grep -q "Unknown Command on Line 2" "$out/err.txt" || { echo "no error message"; cat "$out/err.txt"; exit 1; }

status=0
"$textdemo" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || { echo "usage: status $status"; exit 1; }
echo "textdemo smoke test passed"
