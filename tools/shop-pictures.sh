#!/usr/bin/env bash
# Draws the pictures of the character window, the shop, the relics gallery, the cloud save and the
# chest dialog into docs/shop/, in English and Russian, by playing the real game headless with
# scripted taps from a progress with coins, a few relics found and one ware owned; the chest is met
# in the first Sprint level with a free chest set on its floor.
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

# The first Sprint level with a free chest (brush 67) on the floor four cells past the entrance.
chest_map() {  # DATA_DIR
    python3 - "$root/assets/maps/sprint/01.map" "$1/chest.map" <<'EOF'
import json, sys
level = json.load(open(sys.argv[1]))
for layer in level["tilemapGroupData"]:
    if layer["name"] == "Environment":
        width = layer["maxX"] - layer["minX"] + 1
        layer["tiles"][(2 - layer["minY"]) * width + (7 - layer["minX"])] = (67 << 16) | 67
json.dump(level, open(sys.argv[2], "w"), separators=(",", ":"))
EOF
}

# The character walks into the chest; the dialog shows what it gave.
chest() {  # DATA_DIR LANGUAGE
    chest_map "$1"
    printf '%s\n' "30 axis Horizontal 1" "70 axis Horizontal 0" "100 screenshot $out/chest-$2.png" >"$work/input.txt"
    "$game" --headless --data-dir "$1" --scene Game --mail MapPath=chest.map --frames 110 --input "$work/input.txt" >/dev/null
}

mkdir -p "$work/en" "$work/ru"
tour "$work/en" en
chest "$work/en" en
# The language is a setting of its own, chosen in the settings.
printf '%s' "$progress" >"$work/ru/GVdata.bin"
play "$work/ru" 140 "40 tap Settings
70 tap Russian
100 tap Назад"
tour "$work/ru" ru
chest "$work/ru" ru
echo "pictures written to $out"
