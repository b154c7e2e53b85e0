#!/usr/bin/env bash
# Soak: whole careers of the real game played headless by a scripted player (races, purchases,
# class raises, bike choice, crates, resets), the invariants checked after every race.
# Usage: tools/soak.sh [--sanitize] [--seeds N] [--races N] [--first-seed N] [--data-dir DIR]
# The long run: tools/soak.sh --seeds 100 --races 100 (10,000 races). Exit status 1 on any fault.
exec bash "$(dirname "$0")/stress/run.sh" soak "$@"
