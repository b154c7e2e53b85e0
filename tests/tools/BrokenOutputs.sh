#!/usr/bin/env bash
# Run by CTest: a log or result pipe nobody reads any more does not kill the game (no SIGPIPE), and
# a printed result that cannot be written ends the run with status 5, the save written all the same.
# Usage: BrokenOutputs.sh FLIPWHEEL
set -euo pipefail
game=$1
work=$(mktemp -d /tmp/flipwheel-outputs-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
save=$work/data/BinarySaveData/SaveData1.dat

# The reader (true) is gone long before the game writes.
{ sleep 0.3; status=0; "$game" --headless --autoplay --seed 3 --data-dir "$work/data" 2>/dev/null || status=$?; echo "$status" >"$work/status"; } | true
[ "$(cat "$work/status")" = 5 ] || fail "a result pipe without a reader: status $(cat "$work/status"), not 5"
grep -q '"PLAYER_COINS":[1-9]' "$save" || fail "a result pipe without a reader: the race was not saved"
echo "a result pipe without a reader: status 5, the race saved"

rm -rf "$work/data"
{ sleep 0.3; status=0; "$game" --headless --autoplay --seed 3 --data-dir "$work/data" 2>&1 >/dev/null || status=$?; echo "$status" >"$work/status"; } | true
[ "$(cat "$work/status")" = 0 ] || fail "a log pipe without a reader: status $(cat "$work/status"), not 0"
grep -q '"PLAYER_COINS":[1-9]' "$save" || fail "a log pipe without a reader: the race was not saved"
echo "a log pipe without a reader: status 0, the race saved"

# The window game on SDL's invisible driver, its log into a dead pipe: it runs and writes its settings.
rm -rf "$work/data"
{ sleep 0.3; status=0; SDL_VIDEODRIVER=offscreen "$game" --frames 30 --data-dir "$work/data" 2>&1 >/dev/null || status=$?; echo "$status" >"$work/status"; } | true
[ "$(cat "$work/status")" = 0 ] || fail "the window game with a dead log pipe: status $(cat "$work/status"), not 0"
[ -s "$work/data/settings.json" ] || fail "the window game with a dead log pipe wrote no settings"
echo "the window game with a log pipe without a reader: status 0, settings written"

if [ -w /dev/full ]; then
    rm -rf "$work/data"
    status=0
    err=$("$game" --headless --autoplay --seed 3 --data-dir "$work/data" 2>&1 >/dev/full) || status=$?
    [ "$status" = 5 ] || fail "a full standard output: status $status, not 5"
    grep -q "could not be written to the standard output" <<<"$err" || fail "a full standard output was not reported: $err"
    grep -q '"PLAYER_COINS":[1-9]' "$save" || fail "a full standard output: the race was not saved"
    echo "a full standard output: status 5 and a message, the race saved"
fi
