#!/usr/bin/env bash
# The balance player from a new game for six game minutes at the game's own step: its CSV has its
# header and rows in time order, the first boss falls within 30 game seconds of the opening's end,
# stage 10 comes within the six minutes, and the captain's level and the crew rise over the run. Only
# game time is asserted (a fixed seed and step make the run the same every time).
# Usage: balance-run.sh PROGRAM FOLDER; the CSV and the save go into FOLDER.
set -euo pipefail
program="$1"
folder="$2"
rm -rf "$folder"
mkdir -p "$folder"
csv="$folder/balance.csv"
"$program" --play-seconds 360 --csv "$csv" --headless --seed 1 --data-dir "$folder/data" >"$folder/out.txt"
fail() { echo "balance player: $*"; cat "$folder/out.txt"; exit 1; }
[ "$(head -1 "$csv")" = "game_seconds,stage,captain_level,crews,warps" ] || fail "the CSV's header is wrong"
awk -F, 'NR > 1 {
        if (NF != 5) { print "row " NR " has " NF " fields"; exit 1 }
        if (NR > 2 && $1 < t) { print "row " NR " goes back in time"; exit 1 }
        t = $1
    }' "$csv" || fail "the CSV is malformed"
# "milestone first-boss game-seconds T after S ...": S counts from the opening's end.
boss="$(awk '$2 == "first-boss" && $5 == "after" { print $6 }' "$folder/out.txt")"
[ -n "$boss" ] || fail "the first boss was not beaten"
awk -v s="$boss" 'BEGIN { exit !(s <= 30) }' || fail "the first boss fell $boss s after the opening"
stage10="$(awk '$2 == "stage-10" { print $4 }' "$folder/out.txt")"
[ -n "$stage10" ] || fail "stage 10 did not come within six game minutes"
read -r stage level crews <<<"$(tail -1 "$csv" | awk -F, '{ print $2, $3, $4 }')"
[ "$level" -ge 10 ] || fail "captain level $level after six game minutes"
[ "$crews" -ge 2 ] || fail "$crews crew members after six game minutes"
echo "balance player: first boss $boss s after the opening, stage 10 at $stage10 s;" \
    "stage $stage, captain level $level, $crews crew members"
