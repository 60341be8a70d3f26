#!/usr/bin/env bash
# Draws the pictures of the game around the levels into docs/ui/, in English and Russian, by playing
# the real game headless with scripted taps: the loading scene, the first-start question, the main
# menu, the levels dialog, the settings and the pause dialog over a level.
#
#     tools/ui-pictures.sh [BUILD_DIR]          # BUILD_DIR defaults to build
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/${1:-build}/grimvale"
out="$root/docs/ui"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

play() {  # DATA_DIR FRAMES SCRIPT
    printf '%s\n' "$3" >"$work/input.txt"
    "$game" --headless --data-dir "$1" --frames "$2" --input "$work/input.txt" >/dev/null
}

# One fresh start in the current language: every screen in the order a new player meets them.
tour() {  # DATA_DIR LANGUAGE YES LEVELS SETTINGS BACK PLAY
    local data="$1" lang="$2"
    play "$data" 400 "17 screenshot $out/loading-$lang.png
40 screenshot $out/first-start-$lang.png
41 tap $3
70 screenshot $out/menu-$lang.png
75 tap $4
95 tap Core
125 screenshot $out/levels-$lang.png
130 tap $6
155 tap $5
190 screenshot $out/settings-$lang.png
195 tap $6
225 tap $7
345 tap Pause
375 screenshot $out/pause-$lang.png"
}

tour "$work/en" en Yes Levels Settings Back Play

# The language is a setting of its own: chosen once in the settings, it stays for a new progress.
play "$work/ru" 140 "41 tap Yes
70 tap Settings
100 tap Russian
110 tap Назад"
rm -f "$work/ru/GVdata.bin" "$work/ru/GVdata.bin.bak"
tour "$work/ru" ru Да Уровни Настройки Назад Играть
echo "pictures written to $out"
