#!/usr/bin/env bash
# Runs the cross-built unit tests under Wine: each test program once, all its tests
# in one process, several programs side by side under the one Wine server, leaving
# out the tests wine-skipped-tests.txt names. A test that fails there is run again
# alone, as CTest runs every test, and only a test that fails alone too fails the
# run. One CTest run per test would start Wine over a thousand times.
#   tools/windows/wine-tests.sh BUILD_DIR [JOBS]
# Expects WINEPREFIX set, and KIVO_WINDOWS_PREFIX for the libraries' DLLs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
list=$root/tools/windows/wine-skipped-tests.txt
skip=$(awk -F'\t' '$1 == "test" { print $2 }' "$list" | paste -sd'|')
export WINEPATH="Z:${KIVO_WINDOWS_PREFIX//\//\\}\\bin" WINEDEBUG=-all SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
logs=$build/wine-tests
rm -rf "$logs" && mkdir -p "$logs"
cd "$build"

echo "Left out under Wine ($list):"
awk -F'\t' '$1 == "file" || $1 == "test" { printf "  %s %s: %s\n", $1, $2, $3 }' "$list"

# One program: its tests listed, the left-out ones taken from the filter, the rest run.
run_program() {
  local exe=$1 name names excluded filter
  name=$(basename "$exe" .exe)
  # The listing gives "Suite." lines and indented test names, each maybe with a "# parameter" comment.
  for _ in 1 2; do
    names=$(wine "$exe" --gtest_list_tests | tr -d '\r' |
            awk '/^[^ ]/ { suite = $1; next } /^  / { print suite $1 }')
    [[ -n $names ]] && break
  done
  # Without its list no test is left out: the program counts as failed instead.
  if [[ -z $names ]]; then
    echo "the test list did not come" >"$logs/$name.log"; echo "*" >"$logs/$name.failed"; : >"$logs/$name.names"
    echo "$name: no test list"; return 0
  fi
  excluded=$(grep -E -x "$skip" <<<"$names" | paste -sd: || true)
  filter=${excluded:+-$excluded}
  echo "$names" >"$logs/$name.names"
  # A Wine start can fail under load, the program ending at once: it is tried once more.
  for _ in 1 2; do
    wine "$exe" --gtest_brief=1 ${filter:+--gtest_filter="$filter"} >"$logs/$name.log" 2>&1 || true
    grep -q 'test suites\? ran\.' "$logs/$name.log" && break
  done
  tr -d '\r' <"$logs/$name.log" | sed -n 's/^\[  FAILED  \] \([^ ]*\) (.*/\1/p' >"$logs/$name.failed"
  # A program that ends without its summary twice (a crash) counts as failed in whole.
  grep -q 'test suites\? ran\.' "$logs/$name.log" || echo "*" >>"$logs/$name.failed"
  echo "$name: $(grep -c . "$logs/$name.names") tests, $(grep -c . "$logs/$name.failed" || true) failed in the one run"
}
export -f run_program
export skip logs
ls tests/*.exe | xargs -P "$jobs" -I{} bash -c 'run_program "$@"' _ {}

status=0
for failed in "$logs"/*.failed; do
  name=$(basename "$failed" .failed)
  while read -r test; do
    [[ -n $test ]] || continue
    if [[ $test == "*" ]]; then
      echo "$name ended before its summary:"; tail -n 30 "$logs/$name.log"; status=1; continue
    fi
    if wine "tests/$name.exe" --gtest_filter="$test" </dev/null >"$logs/$name.again.log" 2>&1 ||
       { ! grep -q 'test suites\? ran\.' "$logs/$name.again.log" &&
         wine "tests/$name.exe" --gtest_filter="$test" </dev/null >"$logs/$name.again.log" 2>&1; }; then
      echo "$test failed beside the program's other tests, and passes alone"
    else
      echo "$test FAILED alone too:"; tr -d '\r' <"$logs/$name.again.log" | tail -n 40; status=1
    fi
  done <"$failed"
done
[[ $status -eq 0 ]] && echo "all tests passed under Wine" || echo "tests failed under Wine"
exit $status
