# shellcheck shell=bash
# The runs a road plays on its save and their checks, sourced by the road scripts. The road sets
# `road` (its name in messages), `program`, `shotcheck`, `folder` and `extra` (its own arguments for
# the program) first.

fail() {
    echo "$road: $*"
    exit 1
}

# played LOG: shows what a run logged (LOG) and keeps, in no-art.txt, each picture it drew without
# its art (the program logs `no art for 'NAME'`) and each template it asked for that none holds
# (`no template for 'NAME'`); all_art, at the road's end, fails the road when any was, naming each
# with its runs.
played() {
    cat "$1" >&2
    grep -o "no \(art\|template\) for '[^']*'" "$1" | sed "s|^|$(basename "$1" .log): |" >>"$folder/no-art.txt" ||
        true
}
all_art() {
    [ -s "$folder/no-art.txt" ] || return 0
    fail "pictures drawn without their art or templates missing: $(sort -u "$folder/no-art.txt" | tr '\n' ';')"
}

# leg [--data DIR] NAME REGION... < SCRIPT: plays the script on the road's save, or on the one in
# DIR (frames from the start of that run), keeps its last frame as NAME.png, its state as NAME.json
# and its log as NAME.log, and checks each region (X Y W H of the reference screen, origin lower
# left) and that it drew no picture without art.
leg() {
    local data="$folder/data"
    if [ "$1" = "--data" ]; then
        data="$2"
        shift 2
    fi
    local name="$1"
    shift
    cat >"$folder/$name.txt"
    # The road's own picture is its own run's: a leg keeps the rest of the road's arguments and its own
    # picture (the program takes one --screenshot).
    local args=() i
    for ((i = 0; i < ${#extra[@]}; i++)); do
        if [ "${extra[i]}" = "--screenshot" ]; then
            i=$((i + 1))
        else
            args+=("${extra[i]}")
        fi
    done
    "$program" "${args[@]}" --dt 0.05 --seed 1 --data-dir "$data" --script "$folder/$name.txt" \
        --screenshot "$folder/$name.png" --dump-state "$folder/$name.json" 2>"$folder/$name.log" ||
        { cat "$folder/$name.log" >&2; fail "the $name run failed"; }
    played "$folder/$name.log"
    "$shotcheck" "$folder/$name.png" "$@" >/dev/null || fail "the $name screen is not drawn ($folder/$name.png)"
}

# value KEY NAME: the first whole number under KEY in the state the leg NAME left.
value() { grep -o "\"$1\": [0-9]*" "$folder/$2.json" | head -1 | grep -o '[0-9]*$'; }
