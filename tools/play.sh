#!/usr/bin/env bash
# Builds the game and plays it. Without a display it plays one race headless and prints the result.
# Usage: tools/play.sh [game options]   (see: build/bin/flipwheel --help)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/bootstrap.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target flipwheel
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ ${#args[@]} -eq 0 ]; then
    args=(--headless --autoplay)
fi
exec build/bin/flipwheel "${args[@]}"
