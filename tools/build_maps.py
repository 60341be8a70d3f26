#!/usr/bin/env python3
"""Turns the hand-made level texts (assets/maps/src/*.txt) into the game's map files.

    tools/build_maps.py [--assets DIR] [--out DIR]

Each level text names its map and set and draws the level as rows of glyphs, top row first; the
glyphs are the brushes of assets/maps/src/legend.txt (where "//" starts a comment line):

    map: Core 03                # the map's name (mapName)
    set: Core                   # a set of assets/maps/sets.json
    number: 3                   # its place in the set: written to <set folder>/03.map
    background: fill            # optional: paint the Background brush behind every cell of the
                                # drawn rectangle whose Ground is empty
    relic: 7                    # optional: which of the twelve relics the level's relic glyph is
                                # (brush RelicNN; relic 1 is the brush named Relic)
    grid                        # rows until "end"; each glyph goes to its legend layer
    ...
    end
    grid Foreground             # optional further grids: every glyph forced onto that layer
    ...
    end

All grids of a level are aligned on their bottom-left cell (x 0, y 0). The map carries every layer
of sets.json in that order, each trimmed to the cells it holds. A cell's word is its brush id with
the brush's fixed tile id, so tiles are recognised by tile id (the entrance and exit checks) as well
as by brush; brushes whose tile depends on the neighbours store no tile id (0xFFFF). Keys and doors
of the same pair are linked; chests get the id SET * 10000 + NUMBER * 100 + n, n counting the
level's chests from 1 in scan order (rows from the bottom, each left to right).

Only the standard library is used. The output is byte for byte what the game writes for a map.
"""
import argparse
import json
import os
import sys

EMPTY = 0xFFFFFFFF
NO_TILE = 0xFFFF


class LevelError(Exception):
    pass


def read_legend(path, brushes):
    legend = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("//"):
                continue
            parts = line.split()
            glyph = parts[0]
            if len(glyph) != 1 or len(parts) < 3:
                raise LevelError(f"{path}:{number}: expected GLYPH BRUSH LAYER [ROLE]")
            if parts[1] == "-":
                legend[glyph] = None
                continue
            if parts[1] not in brushes:
                raise LevelError(f"{path}:{number}: no brush named {parts[1]}")
            legend[glyph] = {"brush": brushes[parts[1]], "layer": parts[2],
                             "role": parts[3] if len(parts) > 3 else None}
    return legend


def brush_word(brush):
    tile = brush["tile"]
    tile_id = tile["tile"] if tile["rule"] == "fixed" else NO_TILE
    return ((brush["id"] & 0xFFF) << 16) | tile_id


def read_level(path):
    level = {"grids": [], "background": None}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i].rstrip()
        i += 1
        if not line or line.startswith("#"):
            continue
        if line == "grid" or line.startswith("grid "):
            layer = line[5:].strip() or None
            rows = []
            while i < len(lines) and lines[i].rstrip() != "end":
                rows.append(lines[i].rstrip("\n"))
                i += 1
            if i >= len(lines):
                raise LevelError(f"{path}: a grid without 'end'")
            i += 1
            level["grids"].append((layer, rows))
            continue
        key, sep, value = line.partition(":")
        if not sep:
            raise LevelError(f"{path}: cannot read '{line}'")
        level[key.strip()] = value.strip()
    for key in ("map", "set", "number"):
        if key not in level:
            raise LevelError(f"{path}: no '{key}:' line")
    if not level["grids"]:
        raise LevelError(f"{path}: no grid")
    return level


def relic_brush(path, level, brushes):
    number = int(level.get("relic", "1"))
    name = "Relic" if number == 1 else f"Relic{number:02d}"
    if name not in brushes:
        raise LevelError(f"{path}: no relic {number} (no brush named {name})")
    return brushes[name]


def build_map(path, level, legend, settings, brushes):
    layers = {name: {} for name in settings["layers"]}
    keys, doors, chests = {}, {}, []
    width = height = 0
    for forced_layer, rows in level["grids"]:
        if forced_layer is not None and forced_layer not in layers:
            raise LevelError(f"{path}: no layer named {forced_layer}")
        height = max(height, len(rows))
        for row_index, row in enumerate(rows):
            y = len(rows) - 1 - row_index
            width = max(width, len(row))
            for x, glyph in enumerate(row):
                if glyph == " ":
                    glyph = "."
                if glyph not in legend:
                    raise LevelError(f"{path}: row {row_index + 1}, column {x + 1}: '{glyph}' is not in the legend")
                entry = legend[glyph]
                if entry is None:
                    continue
                layer = forced_layer or entry["layer"]
                if layer not in layers:
                    raise LevelError(f"{path}: the legend puts '{glyph}' on {layer}, which levels lack")
                brush = entry["brush"]
                role = entry["role"] or ""
                if role == "relic":
                    brush = relic_brush(path, level, brushes)
                layers[layer][(x, y)] = brush_word(brush)
                if role.startswith("key:") or role.startswith("door:"):
                    kind, tag = role.split(":")
                    found = keys if kind == "key" else doors
                    if tag in found:
                        raise LevelError(f"{path}: two {kind}s of pair {tag}")
                    found[tag] = (x, y)
                elif role == "chest":
                    chests.append((x, y))
    if level["background"] == "fill":
        ground = layers["Ground"]
        word = brush_word(brushes["Background"])
        for y in range(height):
            for x in range(width):
                if (x, y) not in ground:
                    layers["Background"][(x, y)] = word
    elif level["background"] is not None:
        raise LevelError(f"{path}: 'background:' takes only 'fill'")

    if set(keys) != set(doors):
        raise LevelError(f"{path}: keys and doors do not pair up: keys {sorted(keys)}, doors {sorted(doors)}")
    sets = {s["name"]: s for s in settings["sets"]}
    if level["set"] not in sets:
        raise LevelError(f"{path}: no set named {level['set']}")
    set_number = sets[level["set"]]["number"]
    number = int(level["number"])

    def scan_order(cell):
        return (cell[1], cell[0])

    key_door_links = [{"keyPosition": {"x": keys[t][0], "y": keys[t][1]},
                       "doorPosition": {"x": doors[t][0], "y": doors[t][1]}}
                      for t in sorted(keys, key=lambda t: scan_order(keys[t]))]
    chest_links = [{"chestPosition": {"x": x, "y": y}, "chestId": set_number * 10000 + number * 100 + n}
                   for n, (x, y) in enumerate(sorted(chests, key=scan_order), 1)]

    group = []
    for name in settings["layers"]:
        cells = layers[name]
        if not cells:
            group.append({"name": name, "minX": 0, "minY": 0, "maxX": -1, "maxY": -1, "tiles": []})
            continue
        min_x = min(x for x, _ in cells)
        max_x = max(x for x, _ in cells)
        min_y = min(y for _, y in cells)
        max_y = max(y for _, y in cells)
        tiles = [cells.get((x, y), EMPTY) for y in range(min_y, max_y + 1) for x in range(min_x, max_x + 1)]
        group.append({"name": name, "minX": min_x, "minY": min_y, "maxX": max_x, "maxY": max_y, "tiles": tiles})
    document = {"mapName": level["map"], "tilemapGroupData": group,
                "logicData": {"keyDoorLinks": key_door_links, "chestLinks": chest_links}}
    out_name = os.path.join(sets[level["set"]]["folder"], f"{number:02d}.map")
    return out_name, json.dumps(document, separators=(",", ":"), ensure_ascii=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    parser.add_argument("--out", help="folder for the map files (default: the assets' maps folder)")
    args = parser.parse_args()
    maps = os.path.join(args.assets, "maps")
    out = args.out or maps
    with open(os.path.join(args.assets, "tiles", "brushes.json"), encoding="utf-8") as f:
        brushes = {b["name"]: b for b in json.load(f)["brushes"]}
    with open(os.path.join(maps, "sets.json"), encoding="utf-8") as f:
        settings = json.load(f)
    try:
        legend = read_legend(os.path.join(maps, "src", "legend.txt"), brushes)
        written = set()
        for name in sorted(os.listdir(os.path.join(maps, "src"))):
            if not name.endswith(".txt") or name == "legend.txt":
                continue
            path = os.path.join(maps, "src", name)
            out_name, text = build_map(path, read_level(path), legend, settings, brushes)
            if out_name in written:
                raise LevelError(f"{path}: a second level for {out_name}")
            written.add(out_name)
            target = os.path.join(out, out_name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    except LevelError as error:
        print(f"build_maps: {error}", file=sys.stderr)
        return 1
    print(f"build_maps: wrote {len(written)} maps to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
