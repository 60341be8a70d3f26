#pragma once
// A brush: content that paints cells. The word stores only the brush id; the brush decides which
// tile is seen there (one fixed tile, or one picked from the same-brush neighbours), whether the
// cell is solid, and which object template, if any, lives at the cell.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Math/Color.h"
#include "engine/Tilemap/TileData.h"

namespace gv {

struct TileBrush {
    enum class TileRule { Fixed, Neighbours };

    // Neighbour mask bits: which of the four neighbours carry the same brush.
    static constexpr int kNeighbourUp = 1;
    static constexpr int kNeighbourRight = 2;
    static constexpr int kNeighbourDown = 4;
    static constexpr int kNeighbourLeft = 8;
    static constexpr int kNeighbourCombinations = 16;

    int id = 0;
    std::string name;
    TileRule rule = TileRule::Fixed;
    uint16_t fixedTileId = 0;
    // Indexed by the neighbour mask, for TileRule::Neighbours.
    std::array<uint16_t, kNeighbourCombinations> neighbourTileIds{};
    bool solid = false;
    // Template created at every cell painted with this brush; empty for plain tiles.
    std::string tileObjectTemplate;
    // Flat colour for previews and level pictures.
    Color color = Color::White();

    bool HasTileObject() const { return !tileObjectTemplate.empty(); }
    uint16_t VisibleTileId(int neighbourMask) const {
        return rule == TileRule::Fixed ? fixedTileId
                                       : neighbourTileIds[static_cast<size_t>(neighbourMask & 15)];
    }
};

}  // namespace gv
