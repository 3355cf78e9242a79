#!/usr/bin/env bash
# The gallery writes every page a player can meet, none of a single colour (the
# program fails on a missing or single-coloured page), lists them, and puts them
# on contact sheets. The names below are the pages it must have, whatever else it adds.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tests/support/headless-env.sh"
"$program" "$work" >"$work/run.txt" 2>"$work/err.txt" || { echo "screengallery failed:"; grep screengallery "$work/err.txt"; exit 1; }
pages=$(wc -l <"$work/pages.txt")
written=$(ls "$work" | grep -E '^[0-9]+-.*\.png$' | wc -l)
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
  grep -qE "^[0-9]+-$page\.png$" "$work/pages.txt" || { echo "no page $page"; exit 1; }
done
[ -s "$work/sheet-1.png" ] || { echo "no contact sheet"; exit 1; }
echo "$pages pages"
