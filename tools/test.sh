#!/usr/bin/env bash
# Builds everything and runs every test.
# Usage: tools/test.sh [--sanitize]   (--sanitize: AddressSanitizer + UndefinedBehaviorSanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    build_dir=build-sanitize
    extra=(-DFLIPWHEEL_SANITIZE=ON -DFLIPWHEEL_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

bash tools/bootstrap.sh
# A warning stops the build here, as in CI.
cmake -S . -B "$build_dir" -G Ninja -DFLIPWHEEL_WARNINGS_AS_ERRORS=ON "${extra[@]}" >/dev/null
cmake --build "$build_dir"
if [ "${1:-}" = "--sanitize" ]; then
    # The GL driver's own leaks are named and left out by app/SanitizerLeaks.cpp.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"

# ctest gives every case a process of its own, which hides state one test leaves for the next: the
# whole suite also runs in one process, shuffled, with a few fixed seeds side by side.
seeds=(131 262 7)
if [ "${1:-}" = "--sanitize" ]; then seeds=(131); fi
pids=()
for seed in "${seeds[@]}"; do
    log="$build_dir/shuffled-$seed.log"
    rm -rf "$build_dir/test-data-shuffled-$seed"
    FLIPWHEEL_DATA_DIR="$build_dir/test-data-shuffled-$seed" \
        "$build_dir/tests/flipwheel_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!seeds[@]}"; do
    if wait "${pids[$i]}"; then
        echo "Shuffled run, seed ${seeds[$i]}: passed ($(grep -o '[0-9]* tests from [0-9]* test suites' "$build_dir/shuffled-${seeds[$i]}.log"))"
    else
        echo "Shuffled run, seed ${seeds[$i]}: FAILED (exit status $?); the end of $build_dir/shuffled-${seeds[$i]}.log:"
        tail -n 40 "$build_dir/shuffled-${seeds[$i]}.log"
        failed=1
    fi
done
exit "$failed"
