#pragma once
// Finding and writing tile patterns on a layer.

#include <cstdint>
#include <vector>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2i.h"
#include "engine/Tilemap/TileData.h"
#include "game/Generator/Pattern.h"

namespace gv {
class TilemapLayer;
}

class PatternUtils {
public:
    // Two brush tiles match on brush id and flags, whatever tile their brushes show; anything else
    // matches on tile id and flags. Bit 28 never takes part. There is no wildcard.
    static bool CompareTileData(uint32_t a, uint32_t b) {
        using gv::TileData;
        if ((a & TileData::kFlagBits) != (b & TileData::kFlagBits)) return false;
        const int brushA = TileData::UnpackedBrushIdOf(a);
        const int brushB = TileData::UnpackedBrushIdOf(b);
        if (brushA != 0 && brushB != 0) return brushA == brushB;
        return TileData::TileIdOf(a) == TileData::TileIdOf(b);
    }
    // Every cell (x + c, y + r) of the layer matches the pattern's word for (c, r). No rows: matches.
    // A missing layer or an unusable pattern matches nowhere.
    static bool CheckPattern(int32_t x, int32_t y, const gv::TilemapLayer* map, const Pattern& pattern);
    // Positions row by row from area.yMin to area.yMax and x from area.xMin to area.xMax, both
    // inclusive. Unless `overstep`, the pattern must end before the area's right edge, while its top
    // row may lie on row yMax itself.
    static std::vector<gv::Vec2i> FindPatternOnTilemapArea(const gv::RectI& area, const gv::TilemapLayer* map,
                                                           const Pattern& pattern, bool overstep);
    // The same over the layer's whole extent, without overstepping.
    static std::vector<gv::Vec2i> FindPatternOnTilemap(const gv::TilemapLayer* map, const Pattern& pattern);
    // Writes every word, empty ones included (they erase), with the pattern's lower-left cell at (x, y).
    static void ApplyPatternToTilemap(int32_t x, int32_t y, gv::TilemapLayer* map, const Pattern& pattern);
    static void ApplyPatternToTilemap(gv::Vec2i position, gv::TilemapLayer* map, const Pattern& pattern);
};
