#!/usr/bin/env bash
# The balance player from a new game for a few game minutes: its CSV has its header and rows in time
# order, the first boss falls, and the stage, the captain's level and the crew rise over the run (a
# fixed seed and step make the run the same every time: stage 5, level 10, one member).
# Usage: balance-run.sh PROGRAM FOLDER; the CSV and the save go into FOLDER.
set -euo pipefail
program="$1"
folder="$2"
rm -rf "$folder"
mkdir -p "$folder"
csv="$folder/balance.csv"
"$program" --play-seconds 240 --csv "$csv" --headless --dt 0.05 --seed 1 --data-dir "$folder/data" \
    >"$folder/out.txt"
fail() { echo "balance player: $*"; cat "$folder/out.txt"; exit 1; }
[ "$(head -1 "$csv")" = "game_seconds,stage,captain_level,crews,warps" ] || fail "the CSV's header is wrong"
awk -F, 'NR > 1 {
        if (NF != 5) { print "row " NR " has " NF " fields"; exit 1 }
        if (NR > 2 && $1 < t) { print "row " NR " goes back in time"; exit 1 }
        t = $1
    }' "$csv" || fail "the CSV is malformed"
read -r stage level crews <<<"$(tail -1 "$csv" | awk -F, '{ print $2, $3, $4 }')"
[ "$stage" -ge 4 ] || fail "stage $stage after four game minutes"
[ "$level" -ge 8 ] || fail "captain level $level after four game minutes"
[ "$crews" -ge 1 ] || fail "$crews crew members after four game minutes"
grep -q '^milestone first-boss ' "$folder/out.txt" || fail "the first boss was not beaten"
echo "balance player: stage $stage, captain level $level, $crews crew members"
