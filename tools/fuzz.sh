#!/usr/bin/env bash
# Builds every libFuzzer target and runs each for SECONDS (default 60) on its corpus, several side by side.
# The targets are those the fuzz build defines (build-fuzz/fuzz-targets.txt); one that is not
# built, or a seed folder or dictionary that names no target, fails the run before any starts.
# A crash leaves its input in build-fuzz/crashes/<target>/ and fails the run.
# KIVO_FUZZ_JOBS sets how many run at once (default: half the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${KIVO_FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
tools/ensure-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# One target: run it, then print its outcome in one block so parallel runs do not interleave.
run_one() {
  local fuzzer=$1 seconds=$2
  local name corpus crashes
  name=$(basename "$fuzzer")
  corpus=build-fuzz/corpus/$name
  crashes=build-fuzz/crashes/$name
  mkdir -p "$corpus" "$crashes"
  local seeds=()
  [[ -d tools/fuzz/seeds/$name ]] && seeds+=("tools/fuzz/seeds/$name")
  local dict=()
  [[ -f tools/fuzz/dicts/$name.dict ]] && dict+=("-dict=tools/fuzz/dicts/$name.dict")
  # A small quarantine: the allocator keeps resident every block it ever handed out, and with
  # the default 256 MB waiting to be reused, inputs that drift from one picture size to the next
  # pushed a reader past the memory bound with almost nothing live. Recent frees are still caught.
  if ! ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32 "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=0 "${dict[@]}" "$corpus" "${seeds[@]}" \
      >"build-fuzz/$name.log" 2>&1; then
    { echo "!! $name failed; see build-fuzz/$name.log and $crashes/"; tail -n 40 "build-fuzz/$name.log"; } 
    return 1
  fi
  # How far the time bought: libFuzzer's closing "Done N runs in S second(s)".
  echo "== $name for ${seconds}s: $(grep -E '^Done [0-9]+ runs' "build-fuzz/$name.log" | tail -n 1)"
}
export -f run_one

list=build-fuzz/fuzz-targets.txt
[[ -f $list ]] || { echo "!! $list is missing: the fuzz build did not configure"; exit 1; }
targets=() missing=()
while read -r name; do
  [[ -n $name ]] || continue
  if [[ -f build-fuzz/fuzz/$name && -x build-fuzz/fuzz/$name ]]; then
    targets+=("build-fuzz/fuzz/$name")
  else
    missing+=("$name")
  fi
done <"$list"
((${#missing[@]} == 0)) || { echo "!! fuzz targets not built: ${missing[*]}"; exit 1; }
((${#targets[@]} > 0)) || { echo "!! the fuzz build defines no targets"; exit 1; }
# Seeds and dictionaries are found by their target's name: one left by a renamed target would never run.
shopt -s nullglob
for extra in tools/fuzz/seeds/* tools/fuzz/dicts/*.dict; do
  grep -qxF "$(basename "$extra" .dict)" "$list" || { echo "!! $extra names no fuzz target"; exit 1; }
done
echo "${#targets[@]} fuzz targets, ${seconds}s each, $jobs at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds"
