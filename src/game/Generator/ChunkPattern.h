#pragma once
// A pattern asset that also carries the mask of chunk types it is meant for.

#include <vector>

#include "game/Generator/ChunkType.h"
#include "game/Generator/MapPattern.h"

class ChunkPattern : public MapPattern {
public:
    // How many values ChunkType has; their bits are 0 .. kChunkTypeCount - 1.
    static constexpr int kChunkTypeCount = 6;

    ChunkType chunkType = ChunkType::Normal;

    // The bit numbers set in the mask, lowest first (mask 17 gives [0, 4]), for the asset editor.
    std::vector<int> ReturnSelectedElements() const {
        std::vector<int> selected;
        for (int bit = 0; bit < kChunkTypeCount; ++bit)
            if ((static_cast<int32_t>(chunkType) >> bit) & 1) selected.push_back(bit);
        return selected;
    }
};
