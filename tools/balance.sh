#!/usr/bin/env bash
# Makes the balance report: plays the championship with real races under four player models over
# many seeds (in parallel processes), writes the tables and plots into docs/balance/ and prints the
# targets with their figures.
# Usage: tools/balance.sh [--seeds N] [--tracks N] [--jobs N] [--out DIR]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds=16
tracks=30
jobs=12
out="$root/docs/balance"
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds="$2"; shift 2 ;;
        --tracks) tracks="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "balance: unknown option $1 (--seeds, --tracks, --jobs, --out)" >&2; exit 2 ;;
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
# One career per process, the slow no-upgrade careers first, so the processes stay evenly busy.
for model in bare greedy strong weak; do
    for seed in $(seq 1 "$seeds"); do echo "$model $seed"; done
done | if ! xargs -P "$jobs" -L 1 sh -c '"$0" play --model "$3" --seeds "$4" --tracks "$1" --out "$2/$3-$4.csv"' \
        "$report" "$tracks" "$races" 2>"$races/errors.log"; then
    echo "balance: a career failed:" >&2
    cat "$races/errors.log" >&2
    exit 1
fi
seconds=$(( ($(date +%s%N) - start) / 1000000000 ))
echo "balance: $((4 * seeds)) careers of $tracks tracks played in $seconds s with $jobs processes"

mkdir -p "$out"
"$report" summarize --out "$out" --seconds "$seconds" "$races"/*.csv
cat "$races"/*.csv | awk 'NR == 1 || !/^model,/' > "$out/races.csv"
gnuplot -e "dir='$out'" "$root/tools/balance/plots.gp"
cat "$out/targets.txt"
