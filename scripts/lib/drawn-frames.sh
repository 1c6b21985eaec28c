# Drawn frames in a window of 750 x 1334 on SDL's software renderer (bench/WindowFrameBench.cpp):
# each screen's CPU time a frame beside the bare SDL2 program drawing the same fills, copies and
# text, and the first frame drawn in a fresh window beside the bare program's first. REPS rounds,
# each one run of every benchmark in turn, so that each screen's run lies right beside its bare
# program's; the ratio is the median of the rounds' ratios and the times the medians of the rounds'
# times (the machine's other work drifts between rounds, but falls on both runs of a pair alike).
# Each first frame is a process of its own, the game's and the bare program's in turn first, at
# least 31 pairs (one process's first frame may take a tenth more or less than the next's): a second
# first frame in one process would find the first's work warm. Its CPU time is the whole process's
# while the frame is drawn, every thread counted; its wall time is printed beside it, and the pages
# each touched for the first time (page faults, where much of a first frame's time goes). Run under
# a virtual display when there is none. Targets: each screen at most 8 ms and 1.3 x its bare
# program, the first frame at most 1.1 x.
#   drawn_frames BENCH [REPS]
drawn_frames() {
    local bench="$1" reps="${2:-9}" run=() round csv floor
    [[ -n "${DISPLAY:-}" ]] || run=(xvfb-run -a -s "-screen 0 1080x1920x24")
    csv="$(mktemp)"
    first() {
        SDL_AUDIODRIVER=dummy "${run[@]}" "$bench" --benchmark_filter="^BM_FirstWindowFrame/floor:$1/" \
            --benchmark_format=csv 2>/dev/null | sed "s/^/$round,/" >>"$csv"
    }
    for ((round = 0; round < reps || round < 31; round++)); do
        if ((round < reps)); then
            SDL_AUDIODRIVER=dummy "${run[@]}" "$bench" --benchmark_filter='^BM_WindowFrame/' \
                --benchmark_min_time=0.3 --benchmark_format=csv 2>/dev/null | sed "s/^/$round,/" >>"$csv"
        fi
        for floor in $((round % 2)) $((1 - round % 2)); do first "$floor"; done
    done
    awk -F, '
        function ms(v, unit) { return v * (unit == "us" ? 0.001 : unit == "ns" ? 1e-6 : unit == "s" ? 1000 : 1) }
        function median(list,    n, v, i, j, t) {
            n = split(list, v, " ")
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n ? v[int((n + 1) / 2)] : ""
        }
        # Fields: round, name, iterations, real time, CPU time, unit.
        $2 ~ /^"BM_/ {
            name = $2; gsub(/"/, "", name)
            if (match(name, /screen:[0-9]+/)) key = substr(name, RSTART + 7, RLENGTH - 7)
            else if (name ~ /^BM_FirstWindowFrame/) key = "first"
            else next
            cpu[$1, key, name ~ /floor:1/] = ms($5, $6)
            if (key == "first") faults[$1, name ~ /floor:1/] = $12
            wall[$1, key, name ~ /floor:1/] = ms($4, $6)
            keys[key] = 1
            rounds[$1] = 1
        }
        END {
            for (key in keys) for (r in rounds) {
                if (!((r, key, 0) in cpu) || !((r, key, 1) in cpu) || cpu[r, key, 0] <= 0 || cpu[r, key, 1] <= 0) continue
                game[key] = game[key] " " cpu[r, key, 0]
                bare[key] = bare[key] " " cpu[r, key, 1]
                ratio[key] = ratio[key] " " cpu[r, key, 0] / cpu[r, key, 1]
                wallRatio[key] = wallRatio[key] " " wall[r, key, 0] / wall[r, key, 1]
                if (key == "first") { gameFaults = gameFaults " " faults[r, 0]; bareFaults = bareFaults " " faults[r, 1] }
            }
            split("battle with its HUD|captain page|crew page|module page|hyper core page|capsule page|shop|dialog over the captain page", screen, "|")
            for (s = 0; s < 8; s++) {
                if (!(s in ratio)) { printf "drawn frame, %s: not measured\n", screen[s + 1]; continue }
                g = median(game[s]); b = median(bare[s]); q = median(ratio[s])
                printf "drawn frame, %-30s %6.2f ms CPU, bare program %6.2f ms: %4.2f x   %s\n", screen[s + 1] ":", g, b, q,
                       (g <= 8 && q <= 1.3) ? "meets" : "MISSES (at most 8 ms and 1.3 x)"
            }
            if (!("first" in ratio)) { print "first drawn frame: not measured"; exit }
            g = median(game["first"]); b = median(bare["first"]); q = median(ratio["first"])
            printf "first drawn frame in a window:            %6.2f ms CPU, bare program %6.2f ms: %4.2f x   %s (wall %4.2f x; pages first touched %d, bare %d)\n",
                   g, b, q, q <= 1.1 ? "meets" : "MISSES (at most 1.1 x)", median(wallRatio["first"]), median(gameFaults), median(bareFaults)
        }' "$csv"
    rm -f "$csv"
}
