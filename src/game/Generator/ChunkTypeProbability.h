#pragma once
// One entry of the weight table for the type of every chunk a line adds.

#include "game/Generator/ChunkType.h"

struct ChunkTypeProbability {
    ChunkType chunkType = ChunkType::Normal;
    float probability = 0.0f;  // a weight, shared out against the table's total
    bool operator==(const ChunkTypeProbability&) const = default;
};
