#pragma once
// One block of the level's coarse grid. The room is the part of it that is hollowed out; it is kept
// in cells relative to the chunk's lower-left cell.

#include <cstdint>
#include <vector>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"
#include "game/Generator/ChunkType.h"

class Chunk {
public:
    int32_t x = 0;       // grid cell
    int32_t y = 0;
    int32_t width = 0;   // size in cells
    int32_t height = 0;
    int32_t id = 0;      // the line that made it: 0 the main line, 1, 2... side lines in start order
    gv::RectI room;      // chunk-local cells
    ChunkType chunkType = ChunkType::Normal;
    std::vector<gv::RectI> environment;  // further areas in level cells; the layout leaves it empty
    gv::Vec2i wireConnection;            // level cell inside the room where wires attach

    Chunk(int32_t x_, int32_t y_, int32_t width_, int32_t height_, int32_t id_)
        : x(x_), y(y_), width(width_), height(height_), id(id_) {}

    // The chunk's lower-left level cell.
    gv::Vec2i position() const { return {x * width, y * height}; }
    gv::Vec2 center() const;
    gv::RectI chunkBounds() const { return {x * width, y * height, width, height}; }
    gv::RectI roomBounds() const { return ConvertChunkRectToPosition(room); }
    gv::RectI ConvertChunkRectToPosition(const gv::RectI& rect) const {
        return {rect.x + x * width, rect.y + y * height, rect.width, rect.height};
    }

    // Sets the room by chunk type from the drawn sizes (Normal and Corridor draw a position, x then
    // y), then draws the wire point inside it (x then y). A value that is not one chunk type throws
    // ArgumentOutOfRangeError for "chunkType".
    void PrepareRoom(int32_t roomWidth, int32_t roomHeight, int32_t connection);
};
