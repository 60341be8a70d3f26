#pragma once
// How one kind of line grows: the main line, or every side line. Level modules replace these per
// level number.

#include "game/Generator/RangeInt.h"

struct LineGenerationParams {
    RangeInt lengthRange;                      // chunks of the line counting its first; end exclusive
    float middleConnectionProbability = 0.0f;  // chance that a new inner chunk also joins each free neighbour
    float endConnectionProbability = 0.0f;     // the same for the line's last chunk
    float seedProbability = 0.0f;              // chance a main-line chunk starts a side line (main line only)
    float fullConnectionProbability = 0.0f;    // chance the link to the predecessor keeps its full width
    bool operator==(const LineGenerationParams&) const = default;
};
