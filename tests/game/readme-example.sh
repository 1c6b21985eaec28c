#!/usr/bin/env bash
# The README's example input script plays as written: every line of it is played before the run
# ends (its last line, quit, ends it), with exit status 0.
# Usage: readme-example.sh PROGRAM README
set -euo pipefail
program="$1"
readme="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The indented block that starts with "# FRAME COMMAND", up to the first blank line.
awk '/^      # FRAME COMMAND/ { on = 1 } on && /^$/ { exit } on { sub(/^      /, ""); print }' "$readme" \
    >"$scratch/example.txt"
[ "$(grep -c . "$scratch/example.txt")" -gt 5 ] || { echo "no example script found in $readme"; exit 1; }

status=0
"$program" --headless --frames 600 --data-dir "$scratch/data" --script "$scratch/example.txt" \
    --dump-state "$scratch/state.json" 2>"$scratch/err.txt" || status=$?
cat "$scratch/err.txt"
[ "$status" -eq 0 ] || { echo "the example ended with status $status"; exit 1; }
if grep -q "the run ended before" "$scratch/err.txt"; then
    echo "the example's last lines were not played"
    exit 1
fi
