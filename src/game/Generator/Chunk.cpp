#include "game/Generator/Chunk.h"

#include <string>

#include "engine/Math/Random.h"
#include "game/Generator/ArgumentOutOfRangeError.h"
#include "game/Generator/ExtendedRandom.h"

using gv::Random;
using gv::RectI;

namespace {
// Wall kept on each side of the entrance and exit rooms, in cells.
constexpr int32_t kDoorRoomSideWallCells = 2;
// The entrance and exit rooms start this fraction of the chunk height up (integer division).
constexpr int32_t kDoorRoomFloorDivisor = 3;
}  // namespace

gv::Vec2 Chunk::center() const {
    return {static_cast<float>(x * width) + static_cast<float>(width) * 0.5f,
            static_cast<float>(y * height) + static_cast<float>(height) * 0.5f};
}

void Chunk::PrepareRoom(int32_t roomWidth, int32_t roomHeight, int32_t connection) {
    const int32_t W = width;
    const int32_t H = height;
    switch (chunkType) {
        case ChunkType::Normal: {
            // at least one cell of wall on the left and bottom; may touch the right and top edges
            const int32_t rx = Random::RandomInt(1, W - roomWidth + 1);
            const int32_t ry = Random::RandomInt(1, H - roomHeight + 1);
            room = RectI(rx, ry, roomWidth, roomHeight);
            break;
        }
        case ChunkType::Corridor: {
            // a square of side `connection`, placed as if it were a room of the drawn size
            const int32_t rx = Random::RandomInt(0, W - roomWidth + 1);
            const int32_t ry = Random::RandomInt(0, H - roomHeight + 1);
            room = RectI(rx, ry, connection, connection);
            break;
        }
        case ChunkType::Landing: room = RectI(0, 1, W, H - 1); break;
        case ChunkType::Zero: room = RectI(0, 0, W, H); break;
        case ChunkType::Entrance:
        case ChunkType::Exit: {
            const int32_t floor = H / kDoorRoomFloorDivisor;
            room = RectI(kDoorRoomSideWallCells, floor, W - 2 * kDoorRoomSideWallCells, H - 1 - floor);
            break;
        }
        default:
            throw ArgumentOutOfRangeError(
                "chunkType", "Chunk::PrepareRoom: not a chunk type: " + std::to_string(static_cast<int32_t>(chunkType)));
    }
    wireConnection = ExtendedRandom::RandomPositionsInRect(roomBounds());
}
