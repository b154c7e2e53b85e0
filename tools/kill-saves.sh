#!/usr/bin/env bash
# Crash safety of the save, on real game processes: kills them (SIGKILL) at random moments while
# they play and save, many times, and checks after each kill that the next start loads the last good
# save (never a torn one) and clears what a killed write left; then a full disk, a read-only data
# folder and a second copy on the same folder.
# Usage: tools/kill-saves.sh [--kills N] FLIPWHEEL MONKEY   (the binaries; CTest passes its own)
set -euo pipefail

kills=200
if [ "${1:-}" = "--kills" ]; then
    kills=$2
    shift 2
fi
game=$1
monkey=$2
work=$(mktemp -d /tmp/flipwheel-kill-XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
data=$work/data
save=$data/BinarySaveData/SaveData1.dat
export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The balance the game reads at start; a torn save would be kept aside as "unreadable".
coins_at_start() {
    local out
    out=$("$game" --headless --frames 1 --data-dir "$data" 2>>"$work/log") || fail "a start after a kill failed: $out"
    compgen -G "$save.unreadable-*" >/dev/null && fail "a kill left a save the game could not read: $(cat "$save".unreadable-*)"
    compgen -G "$data/BinarySaveData/.SaveData1.dat.tmp-*" >/dev/null && fail "the start left a temporary file behind"
    sed -n 's/^.*: \(-\?[0-9]*\) coins, track.*$/\1/p' <<<"$out"
}

"$game" --headless --autoplay --seed 1 --data-dir "$data" >/dev/null 2>>"$work/log" || fail "the first race"
last=$(coins_at_start)
[ "$last" -gt 0 ] || fail "the first race banked nothing"

# Races bank coins and never spend them: the balance a start reads never goes down. The monkey
# saves far more often (purchases, settings, crates) and spends, so it is only checked for a good load.
mid_save=0
for ((i = 1; i <= kills; i++)); do
    if ((i % 2)); then
        "$game" --headless --autoplay --seed "$i" --data-dir "$data" >/dev/null 2>>"$work/log" &
    else
        "$monkey" --seconds 3600 --seed "$i" --data-dir "$data" --keep-data >/dev/null 2>>"$work/log" &
    fi
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if compgen -G "$data/BinarySaveData/.SaveData1.dat.tmp-*" >/dev/null || compgen -G "$data/.settings.json.tmp-*" >/dev/null; then
        mid_save=$((mid_save + 1))
    fi
    now=$(coins_at_start)
    if ((i % 2)); then
        [ "$now" -ge "$last" ] || fail "kill $i: the balance went back from $last to $now"
    fi
    last=$now
done
echo "$kills kills survived ($mid_save of them in the middle of writing a file); every start loaded the last good save"

# A full disk: not a byte can be written. SIGXFSZ is ignored so the write reports the error.
cp "$save" "$work/before"
status=0
out=$(trap '' XFSZ; ulimit -f 0; "$game" --headless --autoplay --seed 5 --data-dir "$data" 2>&1) || status=$?
[ "$status" -eq 4 ] || fail "a full disk exited with status $status, not 4"
grep -q "NOT SAVED" <<<"$out" || fail "a full disk did not say the progress was not saved"
cmp -s "$save" "$work/before" || fail "a full disk changed the old save"
echo "a full disk: old save intact, exit status 4, 'NOT SAVED' printed"

# A read-only data folder (root ignores permissions, so root runs the game as nobody). A clone in a
# folder only its owner can read is out of nobody's reach: the game and its assets are then copied
# into the (world-readable) work folder and the copy is run.
chmod -R a+rX "$work"
runner=()
read_only_game=$game
if [ "$(id -u)" -eq 0 ]; then
    runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if ! "${runner[@]}" true 2>/dev/null; then
        runner=()
        echo "a read-only data folder: SKIPPED, this system does not let root run a program as nobody (setpriv failed)"
    elif ! mkdir -m 1777 "$work/probe" || ! "${runner[@]}" "$game" --version >/dev/null 2>&1 ||
        ! "${runner[@]}" "$game" --headless --frames 1 --data-dir "$work/probe" >/dev/null 2>&1; then
        assets=$(dirname "$game")/../share/flipwheel
        [ -d "$assets" ] || fail "nobody cannot run $game and its assets are not at $assets to be copied"
        mkdir -p "$work/game/bin" "$work/game/share"
        cp "$game" "$work/game/bin/flipwheel"
        cp -rL "$assets" "$work/game/share/flipwheel"
        chmod -R a+rX "$work/game"
        read_only_game=$work/game/bin/flipwheel
        echo "nobody cannot reach $game (a clone in a private folder): the read-only step runs a copy in $work/game"
    fi
    rm -rf "$work/probe"
fi
if [ "$(id -u)" -ne 0 ] || [ ${#runner[@]} -gt 0 ]; then
    chmod -R a-w "$data"
    status=0
    out=$("${runner[@]}" "$read_only_game" --headless --autoplay --seed 6 --data-dir "$data" 2>&1) || status=$?
    chmod -R u+w "$data"
    [ "$status" -eq 4 ] || fail "a read-only folder exited with status $status, not 4: $out"
    grep -q "NOT SAVED" <<<"$out" || fail "a read-only folder did not say the progress was not saved"
    cmp -s "$save" "$work/before" || fail "a read-only folder changed the old save"
    echo "a read-only data folder: old save intact, exit status 4, 'NOT SAVED' printed"
fi

# One game at a time per data folder.
"$game" --headless --frames 100000000 --data-dir "$data" >/dev/null 2>>"$work/log" &
first=$!
for _ in $(seq 50); do [ -e "$data/.lock" ] && break; sleep 0.1; done
sleep 0.3
status=0
out=$("$game" --headless --autoplay --data-dir "$data" 2>&1) || status=$?
kill -TERM "$first"
wait "$first" || true
[ "$status" -eq 3 ] || fail "a second copy exited with status $status, not 3"
grep -q "Another copy of Flipwheel is running" <<<"$out" || fail "a second copy was not told why: $out"
cmp -s "$save" "$work/before" || fail "the refused second copy changed the save"
echo "a second copy on the folder: refused with status 3 and a message, the save untouched"

# A pipe where a file of the data folder should be: the start goes on at once and leaves it.
for file in BinarySaveData/SaveData1.dat settings.json remote-config.json; do
    piped=$work/piped
    rm -rf "$piped"
    mkdir -p "$(dirname "$piped/$file")"
    mkfifo "$piped/$file"
    status=0
    timeout 60 "$game" --headless --frames 1 --data-dir "$piped" >/dev/null 2>>"$work/log" || status=$?
    [ "$status" -ne 124 ] || fail "a pipe as $file hung the start"
    [ -p "$piped/$file" ] || fail "the pipe as $file was replaced"
done
echo "a pipe as the save, the settings or the remote configuration: refused at once and left in place"
