#!/usr/bin/env bash
# Builds every libFuzzer target and runs each for SECONDS (default 60) on its corpus.
# A crash leaves its input in build-fuzz/crashes/<target>/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tools/ensure-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
status=0
shopt -s nullglob
for fuzzer in build-fuzz/fuzz/*; do
  [[ -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  corpus=build-fuzz/corpus/$name
  crashes=build-fuzz/crashes/$name
  mkdir -p "$corpus" "$crashes"
  seeds=()
  [[ -d tools/fuzz/seeds/$name ]] && seeds+=("tools/fuzz/seeds/$name")
  echo "== $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=0 "$corpus" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1; then
    echo "!! $name failed; see build-fuzz/$name.log and $crashes/"
    tail -n 40 "build-fuzz/$name.log"
    status=1
  else
    # How far the time bought: libFuzzer's closing "Done N runs in S second(s)".
    grep -E '^Done [0-9]+ runs' "build-fuzz/$name.log" | tail -n 1 | sed 's/^/   /' || true
  fi
done
exit $status
