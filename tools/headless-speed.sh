#!/usr/bin/env bash
# How many times faster than real time a whole headless autoplay race runs, process start included.
# Usage: tools/headless-speed.sh [RUNS] [BINARY]   (default 10 runs of build/bin/flipwheel)
# Each run gets a fresh data folder, so every one plays the same first race with seed 1. Prints
# one line per run (game seconds, wall seconds, times real time), the median run, and the slowest,
# median and fastest runs' times real time.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
binary=${2:-build/bin/flipwheel}
[ -x "$binary" ] || { echo "no $binary: build the game first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$binary" --headless --autoplay --seed 1 --data-dir "$work/data$run" >"$work/out$run"
    end=$(date +%s%N)
    game=$(sed -n 's/^Game time: \([0-9.]*\) s.*/\1/p' "$work/out$run")
    [ -n "$game" ] || { echo "run $run printed no game time:" >&2; cat "$work/out$run" >&2; exit 1; }
    awk -v g="$game" -v ns=$((end - start)) -v r="$run" \
        'BEGIN { w = ns / 1e9; printf "run %d\t%.2f s game\t%.3f s wall\t%.0fx real time\n", r, g, w, g / w }'
done | tee "$work/runs"
# The spread too: the machine may be shared, so one run says little.
sort -t$'\t' -k3,3n "$work/runs" | awk -F'\t' -v n="$runs" '
    { split($4, x, "x"); speed[NR] = x[1] }
    NR == int((n + 1) / 2) { median = "median: " $3 ", " $4 }
    END { print median; printf "times real time, slowest / median / fastest run: %d / %d / %d\n", speed[n], speed[int((n + 1) / 2)], speed[1] }'
