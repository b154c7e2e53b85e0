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
cmake -S . -B "$build_dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build_dir"
if [ "${1:-}" = "--sanitize" ]; then
    # The GL driver's own leaks are named and left out by tests/support/GraphicsDriverLeaks.cpp.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
