#!/usr/bin/env bash
# Builds one of the stress programs (soak, monkey) and runs it; used by tools/soak.sh and tools/monkey.sh.
# Usage: tools/stress/run.sh PROGRAM [--sanitize] [program options]
set -euo pipefail
cd "$(dirname "$0")/../.."

program=$1
shift
build_dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    shift
    build_dir=build-sanitize
    extra=(-DFLIPWHEEL_SANITIZE=ON -DFLIPWHEEL_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build_dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build_dir" --target "$program" >/dev/null
# The game's own log (audio, ads) is not the report: it goes to a file, shown in part on a failure.
log="$build_dir/$program.log"
status=0
"$build_dir/bin/$program" "$@" 2>"$log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "$program exited with status $status; the end of its log ($log):" >&2
    tail -n 40 "$log" >&2
fi
exit "$status"
