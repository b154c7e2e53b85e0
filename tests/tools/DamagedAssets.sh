#!/usr/bin/env bash
# Run by CTest: an install with a damaged table or environment stops the game before it reads the
# save, with a message naming the file, and leaves the save byte for byte as it was.
# Usage: DamagedAssets.sh FLIPWHEEL ASSET_DIR
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d /tmp/flipwheel-damaged-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A copy of the asset folder whose data tables can be spoilt one at a time.
mkdir -p "$work/assets"
for folder in art fonts sound loc; do ln -s "$(realpath "$assets/$folder")" "$work/assets/$folder"; done
save=$work/data/BinarySaveData/SaveData1.dat
mkdir -p "$(dirname "$save")"
career='{"version":"v0.2","PLAYER_COINS":1234,"LEVELS_UNLOCKED":40,"BIKE_UPGRADE_LEVEL":5,"UPGRADE_VALUES":{"SPEED_UPGRADE":[5,5,6,6,6,3]}}'

# file | what is written into it ("-" removes the file)
cases=(
    "ShopSettingsData.json|{ not json"
    "ShopSettingsData.json|"
    "ShopSettingsData.json|-"
    'ShopSettingsData.json|{"upgradeBlocks": "many"}'
    "LootDropChances.json|[1, 2]"
    "AIUpgradeData.json|{}"
    "BikeTemplate.json|{ not json"
    "TrackData.json|null"
    "CharacterData.json|{}"
    "FeedbackData.json|{}"
    "VanityItems/VanityLoader.json|{\"bikes\": []}"
    "EnvironmentBeach.json|{}"
)
for entry in "${cases[@]}"; do
    file=${entry%%|*}
    content=${entry#*|}
    rm -rf "$work/assets/data"
    cp -rL "$assets/data" "$work/assets/data"
    if [ "$content" = "-" ]; then rm "$work/assets/data/$file"; else printf '%s' "$content" >"$work/assets/data/$file"; fi
    printf '%s' "$career" >"$save"
    for mode in "--headless --autoplay" "--headless --frames 5"; do
        status=0
        # shellcheck disable=SC2086
        out=$("$game" $mode --assets "$work/assets" --data-dir "$work/data" 2>&1) || status=$?
        [ "$status" -eq 1 ] || fail "$file = '$content' ($mode): exit status $status, not 1: $out"
        grep -q "data/$file" <<<"$out" || fail "$file = '$content': the message does not name the file: $out"
        [ "$(cat "$save")" = "$career" ] || fail "$file = '$content': the save changed: $(cat "$save")"
        [ "$(ls "$(dirname "$save")")" = "SaveData1.dat" ] || fail "$file = '$content': files beside the save: $(ls "$(dirname "$save")")"
    done
done
echo "${#cases[@]} damaged assets: each stopped the game naming its file; the save untouched"

# Repaired, the same career plays on whole.
rm -rf "$work/assets/data"
cp -rL "$assets/data" "$work/assets/data"
out=$("$game" --headless --frames 5 --assets "$work/assets" --data-dir "$work/data" 2>&1) || fail "the repaired install: $out"
grep -q "1234 coins, track 40 reached" <<<"$out" || fail "the repaired install lost the career: $out"
grep -q '"BIKE_UPGRADE_LEVEL":5' "$save" || fail "the repaired install lost the engine class: $(cat "$save")"
echo "the repaired install plays the career as it was"
