#!/usr/bin/env bash
# Frame times of any windowed program, seen from outside: a small preloaded library stamps each
# picture the GL driver puts to the X server (one per presented frame), so the game and another
# program are measured the same way. Usage: tools/frame-times.sh DISPLAY SECONDS SKIP -- COMMAND...
# e.g. taskset -c 0,1 tools/frame-times.sh :16 16 4 -- build/bin/flipwheel --autoplay --data-dir /tmp/x
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)/frametimes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/present-log.so" "$here/present-log.c" -ldl
PRESENT_SHIM="$work/present-log.so" python3 "$here/frame-times.py" "$@"
