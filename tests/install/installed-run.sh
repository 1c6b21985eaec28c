#!/usr/bin/env bash
# An installed copy finds its own assets: installed into a scratch prefix, it plays headless from
# another folder, reads the installed files (a damaged installed skeleton stops it), and carries no
# path into the checkout's assets.
# Usage: installed-run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
program="$scratch/prefix/bin/halvora"
[ -f "$scratch/prefix/share/halvora/assets/settings.json" ] || { echo "no assets were installed"; exit 1; }
if grep -qF "$source/assets" "$program"; then
    echo "the installed program names the checkout's assets folder"
    exit 1
fi

cd "$scratch"
"$program" --headless --frames 120 --data-dir "$scratch/data" --dump-state "$scratch/state.json"
grep -q '"m_bootCount": 1,' "$scratch/state.json" || { echo "the installed copy did not play"; exit 1; }

skeleton="$scratch/prefix/share/halvora/assets/skeletons/enemy_001.json"
sed -i 's/"dead"/"dead_renamed"/' "$skeleton"
status=0
"$program" --headless --frames 10 --data-dir "$scratch/data" 2>"$scratch/err.txt" || status=$?
[ "$status" -eq 1 ] || { echo "a damaged installed skeleton did not stop the start (status $status)"; exit 1; }
grep -qF "$skeleton" "$scratch/err.txt" || { echo "the message does not name the installed file:"; cat "$scratch/err.txt"; exit 1; }
