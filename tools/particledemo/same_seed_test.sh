#!/usr/bin/env bash
# particledemo gives the same bytes for the same seed and others for another seed.
set -euo pipefail
demo=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$demo" -effect=5 -frames=40 -seed=3 -dump="$out/a" >/dev/null
"$demo" -effect=5 -frames=40 -seed=3 -dump="$out/b" >/dev/null
"$demo" -effect=5 -frames=40 -seed=4 -dump="$out/c" >/dev/null
[[ -s "$out/a/0039.png" ]] || { echo "no frame 39"; exit 1; }
diff -rq "$out/a" "$out/b" >/dev/null || { echo "seed 3 gave different frames"; exit 1; }
cmp -s "$out/a/0039.png" "$out/c/0039.png" && { echo "seeds 3 and 4 gave the same frame"; exit 1; }
echo "particledemo same-seed test passed"
