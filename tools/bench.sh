#!/usr/bin/env bash
# Runs every benchmark. Usage: tools/bench.sh [--brief]  (--brief: one short pass each, so none rots)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/bootstrap.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
flags=()
[ "${1:-}" = "--brief" ] && flags=(--benchmark_min_time=0.01)
shopt -s nullglob
for bench in build/bench/*; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    # The balance report is a tool of its own (tools/balance.sh; a CTest plays a short career).
    [ "$(basename "$bench")" = BalanceReport ] && continue
    echo "== $(basename "$bench")"
    "$bench" "${flags[@]}"
done
echo "== headless race speed"
bash tools/headless-speed.sh "$([ "${1:-}" = "--brief" ] && echo 1 || echo 10)"
