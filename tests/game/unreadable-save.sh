#!/usr/bin/env bash
# An unreadable save as the player meets it: the screen shows the system-error dialog (the
# screenshot checker sees its window and its text drawn), its OK button, tapped by name, ends the
# run at once with exit status 1 and the save's error on stderr, and the file stays byte for byte.
# Usage: unreadable-save.sh PROGRAM SHOTCHECK FOLDER [PROGRAM ARGUMENTS...] (e.g. --headless)
set -euo pipefail
program="$1"
shotcheck="$2"
folder="$3"
shift 3
rm -rf "$folder"
mkdir -p "$folder/data"

fail() {
    echo "unreadable save: $*"
    exit 1
}

# Not a whole number of cipher blocks: no key reads it.
printf 'not a save %.0s' {1..300} >"$folder/data/data.sav"
cp "$folder/data/data.sav" "$folder/original.sav"

# run NAME ARGUMENTS...: a run on the unreadable save, which must end with status 1 and name the
# file it could not read; its log is NAME.log.
run() {
    local name="$1"
    shift
    local status=0
    "$program" "$@" --seed 1 --dt 0.016666667 --data-dir "$folder/data" 2>"$folder/$name.log" || status=$?
    cat "$folder/$name.log" >&2
    [ "$status" -eq 1 ] || fail "the $name run ended with status $status, not 1"
    grep -q "cannot be read: '.*data.sav'" "$folder/$name.log" || fail "the $name run does not name the file"
    cmp -s "$folder/data/data.sav" "$folder/original.sav" || fail "the $name run changed the file"
}

# The dialog at rest: its text and its OK button, in the middle of the screen.
run shown "$@" --frames 120 --screenshot "$folder/shown.png"
"$shotcheck" "$folder/shown.png" --region 120 640 510 90 --region 250 320 250 80 >/dev/null ||
    fail "the dialog is not drawn ($folder/shown.png)"

# The OK button quits: the back key a few seconds later is never reached.
cat >"$folder/ok.txt" <<'SCRIPT'
120 tap object DialogOkButton
400 back
SCRIPT
run ok "$@" --frames 600 --script "$folder/ok.txt"
grep -q "the run ended before 1 command(s)" "$folder/ok.log" || fail "the OK button did not end the run"
