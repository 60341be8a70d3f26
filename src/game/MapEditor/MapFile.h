#pragma once
// Map documents as text, and the check that a map can be applied to a layer group as a whole.
//
// The loader validates the entire document before it touches a single layer, so a bad map leaves
// the level as it was. Besides the plain format (both top-level members present, one word per cell
// of each rectangle, only layers the group has), a map must fit a level:
//   - all its layers together span at most kMaxSideCells cells per side (a full hand-made level is
//     about 110 x 20 cells, the editor's maps a few hundred), so that loading, drawing and picturing
//     a map stay small whatever the file says;
//   - every cell lies inside kMinCoordinate..kMaxCoordinate on both axes. Layers keep their storage
//     across loads, so a far-off rectangle would otherwise make the next load reserve a grid that
//     spans both maps;
//   - with the game's brushes at hand, every word names a brush the game has (or none) and a tile
//     some brush draws (or none): a cell of an unknown brush is neither drawn nor solid, and the
//     player would fall through it.

#include <optional>
#include <string>
#include <string_view>

#include "game/MapEditor/MapData.h"

namespace gv {
class TileBrushSet;
class TilemapGroup;
}

class MapFile {
public:
    // Longest side of a map, all its layers together, in cells: 1 M cells, 4 MB of words per layer.
    static constexpr int64_t kMaxSideCells = 1024;
    // Most cells a layer may cover: a full square of the longest side.
    static constexpr int64_t kMaxLayerCells = kMaxSideCells * kMaxSideCells;
    // The window every cell must lie in, on both axes.
    static constexpr int32_t kMinCoordinate = -4096;
    static constexpr int32_t kMaxCoordinate = 4095;

    // The document as a map, or none with `error` naming the problem.
    static std::optional<MapData> Parse(std::string_view text, std::string& error);
    // Compact JSON, members in format order.
    static std::string ToText(const MapData& map);

    // Empty when the whole map can be applied to the group; otherwise the first problem found.
    // Without a group only the format and the size limits are checked; the words are checked against
    // `brushes`, else the group's brushes, when there are any.
    static std::string FindProblem(const MapData& map, const gv::TilemapGroup* group,
                                   const gv::TileBrushSet* brushes = nullptr);

    // Cells a layer entry's rectangle covers (0 for the empty form maxX < minX or maxY < minY).
    static int64_t CellCount(const TilemapData& layer);
};
