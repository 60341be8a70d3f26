#!/usr/bin/env bash
# Draws the results screen after Sprint 01 and the rewarded chest's offer in Core 17 into docs/ui/,
# in English and Russian, by playing the levels headless with their scripts from tests/data.
#
#     tools/results-pictures.sh [BUILD_DIR]          # BUILD_DIR defaults to build
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/${1:-build}/grimvale"
scripts="$root/tests/data/level-scripts"
out="$root/docs/ui"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

play() {  # DATA_DIR FRAMES SCRIPT [ARGUMENTS...]
    local data="$1" frames="$2"
    printf '%s\n' "$3" >"$work/input.txt"
    shift 3
    "$game" --headless --data-dir "$data" --frames "$frames" --input "$work/input.txt" "$@" >/dev/null
    rm -f "$data/GVdata.bin" "$data/GVdata.bin.bak"
}

# Sprint 01 reaches its exit at frame 183; the panel has counted its coins by 170 frames later.
# The chest of Core 17 makes its offer at frame 563.
pictures() {  # DATA_DIR LANGUAGE
    play "$1" 360 "$(cat "$scripts/sprint-01.txt")
355 screenshot $out/results-$2.png" --scene Game --mail MapAsset=maps/sprint/01.map
    play "$1" 580 "$(sed '/^575 /,$d' "$scripts/core-17.txt")
574 screenshot $out/chest-offer-$2.png" --scene Game --mail MapAsset=maps/core/17.map
}

pictures "$work/en" en
# The language is a setting of its own: chosen once in the settings, it stays for a new progress.
play "$work/ru" 140 "41 tap Yes
70 tap Settings
100 tap Russian
110 tap Назад"
pictures "$work/ru" ru
echo "pictures written to $out"
