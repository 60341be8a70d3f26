#pragma once
// Weights for the next step of a line, one per side.

#include <vector>

#include "engine/Math/Vec2.h"
#include "game/Generator/Side.h"

struct Probability {
    float up = 0.0f;
    float right = 0.0f;
    float down = 0.0f;
    float left = 0.0f;

    // Each weight is (dot(direction, side vector) + 1) * 0.5: sides along the direction weigh 1,
    // sides across it 0.5, the opposite side 0.
    static Probability Calculate(gv::Vec2 direction);
    // Calculate with the direction's axes swapped: the lines that branch across the main direction.
    static Probability Normal(gv::Vec2 direction);

    // One RandomValue (taken even when every side is ignored): a side among those not ignored, with
    // chance weight / total of the remaining weights, in the order Up, Right, Down, Left; None when the
    // draw falls past them all.
    Side GetRandomSide(const std::vector<Side>& ignoreList) const;
};
