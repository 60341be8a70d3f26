#pragma once
// A block of tile data words, width x height, stored row by row from the top row down: the word for
// column c (0 = left) and row r (0 = bottom, as placed in the level) is at c + width * (height - 1 - r).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math/Vec2i.h"
#include "engine/Tilemap/TileData.h"

struct Pattern {
    static constexpr int32_t kDefaultSize = 3;

    // The tileset the words refer to (for editing tools).
    std::string tileset;
    int32_t width = kDefaultSize;
    int32_t height = kDefaultSize;
    std::vector<uint32_t> tileIds = std::vector<uint32_t>(kDefaultSize * kDefaultSize, gv::TileData::kEmptyWord);

    gv::Vec2i size() const { return {width, height}; }
    // A pattern whose array is shorter than its size cannot be matched or written.
    bool IsUsable() const {
        return width >= 0 && height >= 0 &&
               tileIds.size() >= static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    uint32_t WordAt(int32_t column, int32_t row) const {
        return tileIds[static_cast<size_t>(column + width * (height - 1 - row))];
    }
    // width * height empty words.
    void Rebuild() {
        tileIds.assign(static_cast<size_t>(width > 0 && height > 0 ? width * height : 0), gv::TileData::kEmptyWord);
    }
};
