# Drawn frames in a window of 750 x 1334 on SDL's software renderer (bench/WindowFrameBench.cpp):
# each screen's CPU time a frame beside the bare SDL2 program drawing the same fills, copies and
# text, and the first frame drawn in a fresh window beside the bare program's first. The median of
# REPS repetitions of each (the machine's other work falls on both alike), run under a virtual
# display when there is none. Targets: each screen at
# most 8 ms and 1.3 x its bare program, the first frame at most 1.1 x.
#   drawn_frames BENCH [REPS]
drawn_frames() {
    local bench="$1" reps="${2:-5}" run=()
    [[ -n "${DISPLAY:-}" ]] || run=(xvfb-run -a -s "-screen 0 1080x1920x24")
    SDL_AUDIODRIVER=dummy "${run[@]}" "$bench" --benchmark_filter='^BM_(WindowFrame|FirstWindowFrame)/' \
        --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '
        function ms(v, unit) { return v * (unit == "us" ? 0.001 : unit == "ns" ? 1e-6 : unit == "s" ? 1000 : 1) }
        $1 ~ /_median"$/ {
            name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
            if (match(name, /screen:[0-9]+/)) {
                s = substr(name, RSTART + 7, RLENGTH - 7)
                cpu[s, name ~ /floor:1/] = ms($4, $5)
            } else if (name ~ /^BM_FirstWindowFrame/) {
                first[name ~ /floor:1/] = ms($4, $5)
            }
        }
        END {
            split("battle with its HUD|captain page|crew page|module page|hyper core page|capsule page|shop|dialog over the captain page", screen, "|")
            for (s = 0; s < 8; s++) {
                if (!((s, 0) in cpu) || !((s, 1) in cpu)) { printf "drawn frame, %s: not measured\n", screen[s + 1]; continue }
                ratio = cpu[s, 1] > 0 ? cpu[s, 0] / cpu[s, 1] : 0
                printf "drawn frame, %-30s %6.2f ms CPU, bare program %6.2f ms: %4.2f x   %s\n", screen[s + 1] ":", cpu[s, 0], cpu[s, 1], ratio,
                       (cpu[s, 0] <= 8 && ratio <= 1.3) ? "meets" : "MISSES (at most 8 ms and 1.3 x)"
            }
            if (!(0 in first) || !(1 in first)) { print "first drawn frame: not measured"; exit }
            ratio = first[1] > 0 ? first[0] / first[1] : 0
            printf "first drawn frame in a window:            %6.2f ms CPU, bare program %6.2f ms: %4.2f x   %s\n", first[0], first[1], ratio,
                   ratio <= 1.1 ? "meets" : "MISSES (at most 1.1 x)"
        }'
}
