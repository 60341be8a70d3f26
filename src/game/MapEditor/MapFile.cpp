/*
 * Reads and writes map documents and finds the first reason why a map cannot be applied.
 * FindProblem works in passes: each layer's name, rectangle and word count, then the span of all
 * layers together, and last the single words against the brushes. The later passes index and
 * dereference without checks of their own because the earlier ones have proved the shape. Problems
 * are returned as text, and an empty string means none was found.
 */
#include "game/MapEditor/MapFile.h"

#include <algorithm>
#include <vector>

#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/MapDocumentReader.h"

namespace {

// Bounds are inclusive, so one cell has equal minimum and maximum, and a maximum below the minimum
// on either axis means no cells.
bool IsEmptyRectangle(const TilemapData& layer) { return layer.maxX < layer.minX || layer.maxY < layer.minY; }

std::string Where(size_t index, const TilemapData& layer) {
    return "tilemapGroupData[" + std::to_string(index) + "] (\"" + layer.name + "\")";
}

// The union of the rectangles a file gives one layer.
struct Bounds {
    int64_t minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool any = false;
    void Add(const TilemapData& layer) {
        // The first rectangle replaces the starting values instead of joining them. Otherwise
        // layers at 5..9 and 20..30 would give 0..30 instead of 5..30.
        if (!any) {
            minX = layer.minX, minY = layer.minY, maxX = layer.maxX, maxY = layer.maxY;
            any = true;
            return;
        }
        minX = std::min<int64_t>(minX, layer.minX);
        minY = std::min<int64_t>(minY, layer.minY);
        maxX = std::max<int64_t>(maxX, layer.maxX);
        maxY = std::max<int64_t>(maxY, layer.maxY);
    }
};

// Gives only the end of a sentence, beginning with "is"; the callers put the subject in front of
// it.
std::string SizeProblem(int64_t width, int64_t height) {
    if (width > MapFile::kMaxSideCells || height > MapFile::kMaxSideCells) {
        return "is " + std::to_string(width) + " x " + std::to_string(height) + " cells, more than " +
               std::to_string(MapFile::kMaxSideCells) + " per side";
    }
    return {};
}

// Every tile id some brush of the set can show.
std::vector<bool> DrawnTiles(const gv::TileBrushSet& brushes) {
    // One entry more than the value of kNoTileId, so that this id is a valid index as well.
    std::vector<bool> drawn(size_t{gv::TileData::kNoTileId} + 1, false);
    for (const auto& brush : brushes.brushes()) {
        if (brush->rule == gv::TileBrush::TileRule::Fixed) drawn[brush->fixedTileId] = true;
        else
            for (uint16_t tile : brush->neighbourTileIds) drawn[tile] = true;
    }
    return drawn;
}

// Call only for a layer that passed LayerProblem and is not empty: then the tiles are present and
// the width is at least 1.
std::string WordProblem(size_t index, const TilemapData& layer, const gv::TileBrushSet& brushes,
                        const std::vector<bool>& drawn) {
    const std::vector<uint32_t>& tiles = *layer.tiles;
    const int64_t width = int64_t{layer.maxX} - layer.minX + 1;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const uint32_t word = tiles[i];
        if (word == gv::TileData::kEmptyWord) continue;
        const int brush = gv::TileData::UnpackedBrushIdOf(word);
        const uint16_t tile = gv::TileData::TileIdOf(word);
        // Brush 0 means no brush, so such a word passes on its tile alone.
        const bool knownBrush = brush == 0 || brushes.Find(brush) != nullptr;
        const bool knownTile = tile == gv::TileData::kNoTileId || drawn[tile];
        if (knownBrush && knownTile) continue;
        // Words run row by row from the minimum corner. With minX 10, minY 5 and a width of 4,
        // word 6 is cell (12, 6).
        const int64_t x = layer.minX + static_cast<int64_t>(i) % width;
        const int64_t y = layer.minY + static_cast<int64_t>(i) / width;
        const std::string cell = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
        if (!knownBrush) return Where(index, layer) + ": " + cell + "has brush " + std::to_string(brush) + ", which the game does not have";
        return Where(index, layer) + ": " + cell + "has tile " + std::to_string(tile) + ", which no brush of the game draws";
    }
    return {};
}

std::string LayerProblem(size_t index, const TilemapData& layer, const gv::TilemapGroup* group) {
    if (group && !group->FindLayer(layer.name)) return Where(index, layer) + ": the level has no such layer";
    // Absent tiles count as zero words. That suits an empty rectangle, while any other fails the
    // count below, so a layer with cells that passes does have its tiles.
    const size_t words = layer.tiles ? layer.tiles->size() : 0;
    if (IsEmptyRectangle(layer)) {
        if (words != 0) return Where(index, layer) + ": an empty rectangle holds " + std::to_string(words) + " words";
        return {};
    }
    // Empty rectangles have already returned, so their coordinates are not limited.
    for (int64_t coordinate : {int64_t{layer.minX}, int64_t{layer.minY}, int64_t{layer.maxX}, int64_t{layer.maxY}}) {
        if (coordinate < MapFile::kMinCoordinate || coordinate > MapFile::kMaxCoordinate) {
            return Where(index, layer) + ": cells reach " + std::to_string(coordinate) + ", outside " +
                   std::to_string(MapFile::kMinCoordinate) + ".." + std::to_string(MapFile::kMaxCoordinate);
        }
    }
    const int64_t width = int64_t{layer.maxX} - layer.minX + 1;
    const int64_t height = int64_t{layer.maxY} - layer.minY + 1;
    if (std::string size = SizeProblem(width, height); !size.empty()) return Where(index, layer) + ": the rectangle " + size;
    // The size check above keeps this product at 1024 x 1024 or less, so the cast loses nothing.
    const auto expected = static_cast<size_t>(width * height);
    if (words != expected) {
        return Where(index, layer) + ": " + std::to_string(words) + " tile words for a " + std::to_string(width) +
               " x " + std::to_string(height) + " rectangle of " + std::to_string(expected) + " cells";
    }
    return {};
}

}  // namespace

int64_t MapFile::CellCount(const TilemapData& layer) {
    if (IsEmptyRectangle(layer)) return 0;
    // Widened before subtracting, since the distance between two 32-bit bounds may not fit in 32
    // bits. Bounds 0..3 by 0..1 give 4 x 2 = 8 cells.
    return (int64_t{layer.maxX} - layer.minX + 1) * (int64_t{layer.maxY} - layer.minY + 1);
}

std::optional<MapData> MapFile::Parse(std::string_view text, std::string& error) {
    return MapDocumentReader::Read(text, error);
}

std::string MapFile::ToText(const MapData& map) { return SaveJson(map).dump(); }

std::string MapFile::FindProblem(const MapData& map, const gv::TilemapGroup* group, const gv::TileBrushSet* brushes) {
    if (!map.tilemapGroupData) return "the map has no tilemapGroupData";
    if (!map.logicData) return "the map has no logicData";
    Bounds whole;
    for (size_t i = 0; i < map.tilemapGroupData->size(); ++i) {
        const TilemapData& layer = (*map.tilemapGroupData)[i];
        if (std::string problem = LayerProblem(i, layer, group); !problem.empty()) return problem;
        // Empty rectangles stay out of the union, as their unchecked bounds could stretch it
        // without adding a cell.
        if (!IsEmptyRectangle(layer)) whole.Add(layer);
    }
    // Layers that fit one by one can still be too wide together: 0..999 and 1000..1999 span 2000
    // cells.
    if (whole.any) {
        std::string size = SizeProblem(whole.maxX - whole.minX + 1, whole.maxY - whole.minY + 1);
        if (!size.empty()) return "the layers together span from (" + std::to_string(whole.minX) + ", " +
                                  std::to_string(whole.minY) + ") to (" + std::to_string(whole.maxX) + ", " +
                                  std::to_string(whole.maxY) + "): the map " + size;
    }
    if (!brushes && group) brushes = group->brushes();
    if (!brushes) return {};
    const std::vector<bool> drawn = DrawnTiles(*brushes);
    for (size_t i = 0; i < map.tilemapGroupData->size(); ++i) {
        const TilemapData& layer = (*map.tilemapGroupData)[i];
        // An empty rectangle may come without tiles, which WordProblem would dereference.
        if (IsEmptyRectangle(layer)) continue;
        if (std::string problem = WordProblem(i, layer, *brushes, drawn); !problem.empty()) return problem;
    }
    return {};
}
