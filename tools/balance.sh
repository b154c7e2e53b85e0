#!/usr/bin/env bash
# Makes the balance report: plays the championship with real races under seven player models over
# many seeds (in parallel processes), rides each bike with and without turns on the same seeds,
# writes the tables and plots into docs/balance/ and prints the targets with their figures.
# Usage: tools/balance.sh [--long] [--seeds N] [--tracks N] [--jobs N] [--out DIR]
#   --long is the full run the targets are judged on: 16 careers per model over 60 tracks.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds=8
tracks=30
jobs=4
out="$root/docs/balance"
while [ $# -gt 0 ]; do
    case "$1" in
        --long) seeds=16; tracks=60; shift ;;
        --seeds) seeds="$2"; shift 2 ;;
        --tracks) tracks="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "balance: unknown option $1 (--long, --seeds, --tracks, --jobs, --out)" >&2; exit 2 ;;
    esac
done

if ! command -v gnuplot >/dev/null 2>&1; then
    echo "balance: installing gnuplot"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox
fi

bash "$root/tools/bootstrap.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j 3 --target BalanceReport
report="$root/build/bench/BalanceReport"

races="$(mktemp -d)"
trap 'rm -rf "$races"' EXIT
start=$(date +%s%N)
models="bare greedy strong weak human noflip video"
# One career per process, the slow no-upgrade careers first, so the processes stay evenly busy; the
# same-seed turn races go last, one process a seed.
{
    for model in $models; do
        for seed in $(seq 1 "$seeds"); do echo "play $model $seed"; done
    done
    for seed in $(seq 1 "$seeds"); do echo "turns - $seed"; done
} | if ! xargs -P "$jobs" -L 1 sh -c '
        if [ "$3" = play ]; then exec "$0" play --model "$4" --seeds "$5" --tracks "$1" --out "$2/$4-$5.csv"; fi
        exec "$0" turns --seeds "$5" --out "$2/turns-$5.part"' \
        "$report" "$tracks" "$races" 2>"$races/errors.log"; then
    echo "balance: a career failed:" >&2
    cat "$races/errors.log" >&2
    exit 1
fi
seconds=$(( ($(date +%s%N) - start) / 1000000000 ))
count=$(echo $models | wc -w)
echo "balance: $((count * seeds)) careers of $tracks tracks and $seeds seeds of turn races played in $seconds s with $jobs processes"

mkdir -p "$out"
cat "$races"/turns-*.part | awk 'NR == 1 || !/^bike,/' > "$races/turns.list"
"$report" summarize --out "$out" --seconds "$seconds" --turns "$races/turns.list" "$races"/*.csv
cat "$races"/*.csv | awk 'NR == 1 || !/^model,/' > "$out/races.csv"
gnuplot -e "dir='$out'" "$root/tools/balance/plots.gp"
cat "$out/targets.txt"
