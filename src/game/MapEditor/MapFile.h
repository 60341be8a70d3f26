#pragma once
// Map documents as text, and the check that a map can be applied to a layer group as a whole.
//
// The loader validates the entire document before it touches a single layer, so a bad map leaves
// the level as it was. Besides the plain format (both top-level members present, one word per cell
// of each rectangle, only layers the group has), a map must fit a level:
//   - every rectangle is at most kMaxSideCells cells per side and kMaxLayerCells cells in all, also
//     when several entries paint the same layer (their union is measured);
//   - every cell lies inside kMinCoordinate..kMaxCoordinate on both axes. Layers keep their storage
//     across loads, so a far-off rectangle would otherwise make the next load reserve a grid that
//     spans both maps.

#include <optional>
#include <string>
#include <string_view>

#include "game/MapEditor/MapData.h"

namespace gv {
class TilemapGroup;
}

class MapFile {
public:
    // Longest side of a layer, in cells (a full level is a few hundred cells wide).
    static constexpr int64_t kMaxSideCells = 4096;
    // Most cells a layer may cover: 4 M words, 16 MB of storage.
    static constexpr int64_t kMaxLayerCells = 4 * 1024 * 1024;
    // The window every cell must lie in, on both axes.
    static constexpr int32_t kMinCoordinate = -4096;
    static constexpr int32_t kMaxCoordinate = 4095;

    // The document as a map, or none with `error` naming the problem.
    static std::optional<MapData> Parse(std::string_view text, std::string& error);
    // Compact JSON, members in format order.
    static std::string ToText(const MapData& map);

    // Empty when the whole map can be applied to the group; otherwise the first problem found.
    // Without a group only the format and the size limits are checked.
    static std::string FindProblem(const MapData& map, const gv::TilemapGroup* group);

    // Cells a layer entry's rectangle covers (0 for the empty form maxX < minX or maxY < minY).
    static int64_t CellCount(const TilemapData& layer);
};
