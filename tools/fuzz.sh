#!/usr/bin/env bash
# Builds the fuzz programs (clang's libFuzzer with AddressSanitizer and UBSan) in build-fuzz/ and
# runs each for a bounded time, starting from the inputs kept in fuzz/corpus/<target>/.
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#   SECONDS_PER_TARGET: default 60. TARGET: save settings remote assets translations damaged window
#   replay (default all).
# The inputs that reach new code collect in build-fuzz/corpus/<target>/ and are kept there for the
# next run. A crash, leak, hang or failed check stops that target and keeps its input as
# build-fuzz/findings/<target>/crash-* (or leak-, timeout-, oom-); the script then exits 1. Once
# the fault is fixed, copy that input into fuzz/corpus/<target>/: the tests replay every input there.
# One summary line a target: inputs tried, coverage reached, corpus size, findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save settings remote assets translations damaged window replay)
declare -A programs=([save]=fuzz_savefile [settings]=fuzz_settingsfile [remote]=fuzz_remoteconfigfile
                     [assets]=fuzz_dataassetfile [translations]=fuzz_translationfile
                     [damaged]=fuzz_damagedshoptable [window]=fuzz_windowsettingsfile [replay]=fuzz_replayfile)
wanted=()
for target in "${targets[@]}"; do
    [ -n "${programs[$target]:-}" ] || { echo "unknown fuzz target '$target'" >&2; exit 2; }
    wanted+=("${programs[$target]}")
done

bash tools/bootstrap.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFLIPWHEEL_FUZZ=ON -DFLIPWHEEL_TESTS=OFF \
    -DFLIPWHEEL_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${wanted[@]}"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for target in "${targets[@]}"; do
    program=build-fuzz/fuzz/${programs[$target]}
    work=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    log=build-fuzz/logs/$target.log
    rm -rf "$findings"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    set +e
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" >"$log" 2>&1
    code=$?
    set -e
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    kept=$(find "$work" -type f | wc -l)
    found=$(find "$findings" -type f | wc -l)
    echo "fuzz $target: ${runs:-0} inputs in ${seconds} s, coverage ${coverage:-0} edges, corpus $kept inputs, findings $found (exit $code, log $log)"
    if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then status=1; fi
done
exit $status
