#!/usr/bin/env bash
# Draws the pictures of the character window, the shop, the relics gallery and the cloud save into
# docs/shop/, in English and Russian, by playing the real game headless with scripted taps from a
# progress with coins, a few relics found and one ware owned.
#
#     tools/shop-pictures.sh [BUILD_DIR]          # BUILD_DIR defaults to build
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/${1:-build}/grimvale"
out="$root/docs/shop"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

progress='{"main":{"coins":1800,"sprint_unlocked_levels":[{"id":1,"modules":0}],"unlocked_levels":[{"id":1,"modules":0}],"unlocked_chests":[],"unlocked_relics":[{"id":2},{"id":5},{"id":9}],"unlocked_skin":{"head":["punk","shaman"],"body":["punk"],"legs":["punk"],"trail":["punk"]},"unlocked_shop":{"items":["shield"]}},"skin":{"head":"punk","body":"punk","legs":"punk","trail":"punk"},"settings":{"sound":1.0,"music":0.7,"controls_scale":4.0,"enable_blood":true,"enable_effects":true,"enable_skin_effects":true},"generator":{"level":0},"initiated":true,"current_sprint_level_id":1,"current_level_id":1,"current_level_type":0}'

play() {  # DATA_DIR FRAMES SCRIPT
    printf '%s\n' "$3" >"$work/input.txt"
    "$game" --headless --data-dir "$1" --frames "$2" --input "$work/input.txt" >/dev/null
}

# Every screen once, from the menu: the character window dressing a shaman with a smoky trail, the
# shop, the gallery, a cloud save made and the dialog listing it.
tour() {  # DATA_DIR LANGUAGE
    local data="$1" lang="$2"
    printf '%s' "$progress" >"$data/GVdata.bin"
    play "$data" 330 "40 tap Character
70 tap Head next
74 tap Head next
78 tap Trail next
82 tap Trail next
110 screenshot $out/character-$lang.png
115 tap Back
140 tap Shop
180 screenshot $out/shop-$lang.png
185 tap Back
210 tap Relics
250 screenshot $out/relics-$lang.png
255 tap Back
280 tap Cloud
300 tap Save
318 screenshot $out/cloud-saved-$lang.png"
    play "$data" 80 "40 tap Cloud
70 screenshot $out/cloud-$lang.png"
}

mkdir -p "$work/en" "$work/ru"
tour "$work/en" en
# The language is a setting of its own, chosen in the settings.
printf '%s' "$progress" >"$work/ru/GVdata.bin"
play "$work/ru" 140 "40 tap Settings
70 tap Russian
100 tap Назад"
tour "$work/ru" ru
echo "pictures written to $out"
