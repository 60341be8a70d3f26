/*
 * Tests, finds and stamps patterns by comparing or writing a layer cell by cell. The searches walk
 * an area's positions and leave each decision to CheckPattern, which stops at the first mismatch.
 * Searching only reads the layer, while applying a pattern changes what later searches see.
 */
#include "game/Generator/PatternUtils.h"

#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapLayer.h"

using gv::TileData;

bool PatternUtils::CheckPattern(int32_t x, int32_t y, const gv::TilemapLayer* map, const Pattern& pattern) {
    if (!map || !pattern.IsUsable()) return false;
    for (int32_t r = 0; r < pattern.height; ++r) {
        // Row r of the level is row height - 1 - r of the stored words.
        const uint32_t* wanted = pattern.tileIds.data() + static_cast<size_t>(pattern.width) * (pattern.height - 1 - r);
        // The row pointer avoids a lookup per cell; when the layer gives none, the branch below
        // reads the same cells through GetTile. Equal words skip CompareTileData because a word
        // always matches itself.
        if (const uint32_t* row = map->RowSpan(x, y + r, pattern.width)) {
            for (int32_t c = 0; c < pattern.width; ++c)
                if (row[c] != wanted[c] && !CompareTileData(row[c], wanted[c])) return false;
        } else {
            for (int32_t c = 0; c < pattern.width; ++c)
                if (!CompareTileData(map->GetTile(x + c, y + r), wanted[c])) return false;
        }
    }
    return true;
}

std::vector<gv::Vec2i> PatternUtils::FindPatternOnTilemapArea(const gv::RectI& area, const gv::TilemapLayer* map,
                                                              const Pattern& pattern, bool overstep) {
    std::vector<gv::Vec2i> candidates;
    if (!map || !pattern.IsUsable()) return candidates;
    // The 64-bit bounds and counters let the loops end even when an edge is the largest int32_t,
    // and keep the sums in the fit test from overflowing.
    const int64_t xMax = area.xMax();
    const int64_t yMax = area.yMax();
    for (int64_t y = area.yMin(); y <= yMax; ++y) {
        for (int64_t x = area.xMin(); x <= xMax; ++x) {
            // With both maxima at 10, a 3 by 3 pattern fits up to x = 7 (columns 7 to 9) but up to
            // y = 8 (rows 8 to 10).
            const bool fits = x + pattern.width <= xMax && y + pattern.height - 1 <= yMax;
            if (!overstep && !fits) continue;
            const auto cx = static_cast<int32_t>(x);
            const auto cy = static_cast<int32_t>(y);
            if (CheckPattern(cx, cy, map, pattern)) candidates.push_back({cx, cy});
        }
    }
    return candidates;
}

std::vector<gv::Vec2i> PatternUtils::FindPatternOnTilemap(const gv::TilemapLayer* map, const Pattern& pattern) {
    if (!map) return {};
    return FindPatternOnTilemapArea(map->extent(), map, pattern, false);
}

void PatternUtils::ApplyPatternToTilemap(int32_t x, int32_t y, gv::TilemapLayer* map, const Pattern& pattern) {
    if (!map || !pattern.IsUsable()) return;
    for (int32_t r = 0; r < pattern.height; ++r) {
        for (int32_t c = 0; c < pattern.width; ++c) map->SetTile(x + c, y + r, pattern.WordAt(c, r));
    }
}

void PatternUtils::ApplyPatternToTilemap(gv::Vec2i position, gv::TilemapLayer* map, const Pattern& pattern) {
    ApplyPatternToTilemap(position.x, position.y, map, pattern);
}
