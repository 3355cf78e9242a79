#!/usr/bin/env bash
# The gallery writes every page a player can meet, none of a single colour (the
# program fails on a missing or single-coloured page), lists them, and puts them
# on contact sheets. The names below are the pages it must have, whatever else it adds.
# Two runs, side by side, write the same pages byte for byte.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tests/support/headless-env.sh"
"$program" "$work/a" >"$work/a.txt" 2>"$work/a.err" & first=$!
"$program" "$work/b" >"$work/b.txt" 2>"$work/b.err" & second=$!
for run in "$first a" "$second b"; do
  set -- $run
  wait "$1" || { echo "screengallery failed (run $2):"; grep screengallery "$work/$2.err"; exit 1; }
done
pages=$(wc -l <"$work/a/pages.txt")
written=$(ls "$work/a" | grep -E '^[0-9]+-.*\.png$' | wc -l)
[ "$pages" -eq "$written" ] || { echo "$written pages written, $pages listed"; exit 1; }
for page in logo title-loading main-menu-new-player main-menu players players-delete-question options help-1 help-5 \
    survival-info quit-question map-tutorial-1 map-tutorial-2 map-tutorial-3 level-intro tutorial1-step-00 \
    tutorial1-step-18 tutorial2-step-00 tutorial2-step-12 tutorial3-step-00 tutorial3-step-05 hire-window task-dialog \
    result-survival-won upgrade-buy-window interior-offer pause-menu relax-level-promoter relax-restart-question \
    level-complete-banner result-story-gold result-story-silver result-story-no-cup \
    result-survival-lost result-relax-done game-complete crash-report \
    crash-report-details map-story map-awards map-survival map-relax \
    stage-1-level-7 stage-2-level-9 stage-3-level-17 stage-4-level-25 stage-5-level-33 stage-6-level-41 \
    stage-7-level-49 stage-8-level-57; do
  grep -qE "^[0-9]+-$page\.png$" "$work/a/pages.txt" || { echo "no page $page"; exit 1; }
done
[ -s "$work/a/sheet-1.png" ] || { echo "no contact sheet"; exit 1; }
# The same pages in the same order, then each page against its twin.
diff "$work/a/pages.txt" "$work/b/pages.txt" >/dev/null || { echo "the runs list different pages:"; diff "$work/a/pages.txt" "$work/b/pages.txt"; exit 1; }
same=0 differ=()
while read -r page; do
  if cmp -s "$work/a/$page" "$work/b/$page"; then same=$((same + 1)); else differ+=("$page"); fi
done <"$work/a/pages.txt"
[ ${#differ[@]} -eq 0 ] || { echo "pages that differ between two runs: ${differ[*]}"; exit 1; }
[ "$same" -gt 0 ] && [ "$same" -eq "$pages" ] || { echo "no page compared"; exit 1; }
echo "$pages pages, the same in two runs"
