#!/usr/bin/env bash
# Monkey input: random taps, clicks, keys, gamepad buttons, typed text, window resizes, focus changes
# and minimising across every scene of the real game, headless, the invariants checked as it goes.
# Usage: tools/monkey.sh [--sanitize] [--seconds GAME_SECONDS] [--seed N] [--data-dir DIR]
# An hour of game time: tools/monkey.sh --seconds 3600. Exit status 1 on any fault.
exec bash "$(dirname "$0")/stress/run.sh" monkey "$@"
