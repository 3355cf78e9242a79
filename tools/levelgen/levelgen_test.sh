#!/bin/sh
# levelgen_test.sh LEVELGEN DESIGN SETTINGS: the shipped design gives the same
# bytes twice, a full table (a header and one row of 23 cells per story level),
# and broken designs are refused with the line at fault.
set -eu
levelgen=$1 design=$2 settings=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$levelgen" "$design" "$settings" "$work/a"
"$levelgen" "$design" "$settings" "$work/b"
for f in levels.xml levels_survival.xml levels_relax.xml clients.xml orders.xml clients_survival.xml orders_survival.xml \
         clients_relax.xml orders_relax.xml; do
  cmp "$work/a/$f" "$work/b/$f" || { echo "FAIL: $f differs between two runs"; exit 1; }
done

last=$(sed -n 's/.*level_compl_ind="\([0-9]*\)".*/\1/p' "$settings")
rows=$(grep -c '<Row>' "$work/a/levels.xml")
[ "$rows" -eq $((last + 1)) ] || { echo "FAIL: $rows rows for $last levels and a header"; exit 1; }
short=$(awk '/<Row>/{n=0} /<Cell><Data/{n++} /<\/Row>/{if(n!=23) bad++} END{print bad+0}' "$work/a/levels.xml")
[ "$short" -eq 0 ] || { echo "FAIL: $short rows without 23 cells"; exit 1; }
grep -q '<Task_1 Money=' "$work/a/levels_survival.xml" || { echo "FAIL: no survival row"; exit 1; }
grep -q '<Task_1 Money=' "$work/a/levels_relax.xml" || { echo "FAIL: no relax row"; exit 1; }

# Level 3's line is replaced by each broken line, and appended lines are added
# at the end; each must be refused, naming the line it stands on.
at=$(grep -n '^level 3 ' "$design" | cut -d: -f1)
end=$(($(wc -l < "$design") + 1))
check() { # LINE-NUMBER DESIGN-FILE WHAT
  if "$levelgen" "$2" "$settings" "$work/c" 2> "$work/err"; then
    echo "FAIL: '$3' was accepted"; exit 1
  fi
  grep -q -E "(line $1[ :]|:$1:)" "$work/err" || { echo "FAIL: '$3' reported without line $1: $(cat "$work/err")"; exit 1; }
}
for broken in "level 3 stoves=12/000" "level 3 staff=02" "level 3 sell=1100*4" "level 3 smiles=999" \
              "level 3 colour=red" "level 3 expert_time=900"; do
  awk -v at="$at" -v text="$broken" 'NR == at {print text; next} {print}' "$design" > "$work/broken.design"
  check "$at" "$work/broken.design" "$broken"
done
for broken in "level 999 money=5" "level 3 money=5" "curve money 1 2"; do
  { cat "$design"; echo "$broken"; } > "$work/broken.design"
  check "$end" "$work/broken.design" "$broken"
done
# The pace line is replaced by broken ones: keys missing, no gap, and given twice.
pace=$(grep -n '^pace ' "$design" | cut -d: -f1)
for broken in "pace gap=3" "pace gap=0 fixed=1 client=1 staffed=1 task_topping=1 task_side=1 task_smiles=1 slack=0..0 silver=100"; do
  awk -v at="$pace" -v text="$broken" 'NR == at {print text; next} {print}' "$design" > "$work/broken.design"
  check "$pace" "$work/broken.design" "$broken"
done
{ cat "$design"; grep '^pace ' "$design"; } > "$work/broken.design"
check "$end" "$work/broken.design" "a second pace line"
# The survival line without its gap, and with one too short for a rising list.
surv=$(grep -n '^survival ' "$design" | cut -d: -f1)
for broken in "survival rows=2 money=100..200 time=60..70" "survival rows=2 money=100..200 time=60..70 gap=3..1"; do
  awk -v at="$surv" -v text="$broken" 'NR == at {print text; next} {print}' "$design" > "$work/broken.design"
  check "$surv" "$work/broken.design" "$broken"
done
# A small design whose rows were worked out by hand: level 1 sits 10 % below
# the line (ease), level 2 on it, level 3 10 % above; halves round up.
fixture=$(dirname "$0")/fixture
"$levelgen" "$fixture/small.design" "$fixture/settings_ingame.xml" "$work/d"
cells() { awk -v row="$1" '/<Row>/{r++; line=""} r == row + 1 && /<Cell><Data/{sub(/.*">/, ""); sub(/<.*/, ""); line = line (line == "" ? "" : " ") $0} r == row + 1 && /<\/Row>/{print line}' "$work/d/levels.xml"; }
expect() {
  got=$(cells "$1")
  [ "$got" = "$2" ] || { echo "FAIL: level $1 row"; echo " got:  $got"; echo " want: $2"; exit 1; }
}
expect 1 "1 400 100 90 140 100 50 5 100 10 20 01 111000_1100003 000000 101010 1150505050 90 0 9 0 0 sfs1104_1100012 0"
expect 2 "2 400 100 150 230 200 100 6 150 20 30 01 111000 000000 101010 1150505050 200 0 15 0 0 0 0"
expect 3 "3 400 100 220 330 300 150 7 200 30 40 01 111000 000000 101010 1111505050 330 40 22 0 0 sfs2202 12"
[ "$(grep -c '<Row>' "$work/d/levels.xml")" -eq 4 ] || { echo "FAIL: the small story has not three rows and a header"; exit 1; }
grep -q '<Task_2 Money="150" Time="65"/>' "$work/d/levels_survival.xml" || { echo "FAIL: survival row 2"; cat "$work/d/levels_survival.xml"; exit 1; }
grep -q '<Clients client_index_limit="4" smile_delta_time="20" smile_time_min="200"/>' "$work/d/levels_survival.xml" || { echo "FAIL: survival clients"; exit 1; }
grep -q '<Start_Personnels FoodUpg="1" Stove="0" Single="0" Article="0"/>' "$work/d/levels_relax.xml" || { echo "FAIL: relax staff"; exit 1; }
# The arrival and order lists follow the table: level 1 has 9 clients over 70% of
# its 90 s and owns stoves 1 and 2 and side-dish kind 1, no topping machine; it asks
# to sell that kind's first variant, so it is ordered as it stands ("s11").
sheet() { awk -v row="$1" '/<Row>/{r++; line=""} r == row + 1 && /<Cell><Data/{sub(/.*">/, ""); sub(/<.*/, ""); line = line (line == "" ? "" : " ") $0} r == row + 1 && /<\/Row>/{print line}' "$work/d/$2"; }
[ "$(sheet 1 clients.xml)" = "1 3 10 17 24 31 38 45 52 59" ] || { echo "FAIL: level 1 arrivals: $(sheet 1 clients.xml)"; exit 1; }
# Level 2 sells nothing: its side dish keeps its kind.
[ "$(sheet 2 orders.xml)" = "2 1 2 s1R R,sRR" ] || { echo "FAIL: level 2 orders: $(sheet 2 orders.xml)"; exit 1; }
[ "$(sheet 1 orders.xml)" = "1 1 2 s11 R,sRR" ] || { echo "FAIL: level 1 orders: $(sheet 1 orders.xml)"; exit 1; }
# Level 3 sells cake's second variant: it comes first of the side dishes, and the ice
# cream it does not ask for is ordered of any kind, which lets the game pick the task's food.
[ "$(sheet 3 orders.xml)" = "3 1 2 s22 sRR R,sRR" ] || { echo "FAIL: level 3 orders: $(sheet 3 orders.xml)"; exit 1; }
# Level 3 made to sell a burger of stove 1 with the first topping, which it can make
# (its first food-upgrade machine), and one with the second, which it cannot: the first
# takes the place of a topped order as it stands ("1100"), the second stays left to chance.
sed 's/^level 3 .*/level 3 sides=11555\/11000 foodupg=100\/100 sell=11000*2,10100*1,sfs22*2/' "$fixture/small.design" > "$work/burgers.design"
"$levelgen" "$work/burgers.design" "$fixture/settings_ingame.xml" "$work/e"
orders=$(awk '/<Row>/{r++; line=""} r == 4 && /<Cell><Data/{sub(/.*">/, ""); sub(/<.*/, ""); line = line (line == "" ? "" : " ") $0} r == 4 && /<\/Row>/{print line}' "$work/e/orders.xml")
[ "$orders" = "3 1 2 1100 RRRR s22 sRR R,sRR" ] || { echo "FAIL: sold burgers' orders: $orders"; exit 1; }
# With a pace the gold time comes from the work: level 1 has 9 clients, one member
# of staff (two hands), twelve toppings to sell (its side dishes need none) and one
# side dish: 20 + 9 + 27 + 48 + 8 = 112 s, 20 % slack at the stage's first level gives
# 134.4, so 130, silver 150 % of it 195, so 200; level 2 (15 clients, no tasks, 10 %
# slack) 80 s, so 90 and 140; level 3 (22 clients, one side dish to sell, a smiles
# target, no slack) 126 s, so 130 and 200. Clients then come every 5 s.
{ cat "$fixture/small.design"; echo "pace gap=5 fixed=20 client=10 staffed=60 task_topping=4 task_side=8 task_smiles=10 slack=20..0 silver=150"; } > "$work/pace.design"
"$levelgen" "$work/pace.design" "$fixture/settings_ingame.xml" "$work/d"
for want in "1 130 200" "2 90 140" "3 130 200"; do
  got=$(cells "${want%% *}" | cut -d' ' -f1,4,5)
  [ "$got" = "$want" ] || { echo "FAIL: paced limits: got $got, want $want"; exit 1; }
done
[ "$(sheet 1 clients.xml)" = "1 3 8 13 18 23 28 33 38 43" ] || { echo "FAIL: paced arrivals: $(sheet 1 clients.xml)"; exit 1; }
for f in clients_survival.xml orders_survival.xml clients_relax.xml orders_relax.xml; do
  [ -n "$(sheet 1 "$f")" ] || { echo "FAIL: $f has no row for level 1"; exit 1; }
done
# Survival's first row: a client at 3 s, then one every 14 s (its last entry is the gap
# once the list has run out); relax runs its list again from the start.
[ "$(sheet 1 clients_survival.xml)" = "1 3 14" ] || { echo "FAIL: survival arrivals: $(sheet 1 clients_survival.xml)"; exit 1; }
[ "$(sheet 1 clients_relax.xml)" = "1 3 19 35 51 67 83" ] || { echo "FAIL: relax arrivals: $(sheet 1 clients_relax.xml)"; exit 1; }
# A gap of 3 s or less brings the first client sooner, so that the list still rises: rows
# of 4, 3 and 2 s give "3 4", "2 3" and "1 2".
sed 's/^survival .*/survival rows=3 money=100..200 time=60..70 gap=4..2/' "$fixture/small.design" > "$work/fast.design"
"$levelgen" "$work/fast.design" "$fixture/settings_ingame.xml" "$work/d"
for want in "1 3 4" "2 2 3" "3 1 2"; do
  [ "$(sheet "${want%% *}" clients_survival.xml)" = "$want" ] || { echo "FAIL: short gaps: $(sheet "${want%% *}" clients_survival.xml)"; exit 1; }
done
echo "levelgen: ok"
