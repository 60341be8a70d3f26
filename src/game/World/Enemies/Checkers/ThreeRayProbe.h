#pragma once
// The shared work of the two checkers: three short parallel rays cast from points of the object's
// own frame along one of its axes, each remembered as hit or not, and the nearest hit distance.

#include <limits>

#include "engine/Core/Transform.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"

namespace gv {
class PhysicsWorld;
}

class ThreeRayProbe {
public:
    // What a checker reports when none of its rays hit.
    static constexpr float kNothingHit = std::numeric_limits<float>::max();

    // Casts from the three local origins, in order, along the local direction; writes each ray's hit
    // flag and answers the nearest hit distance (kNothingHit without a hit).
    static float Cast(const gv::PhysicsWorld& physics, const gv::Transform& transform, const gv::Vec2 (&localOrigins)[3],
                      gv::Vec2 localDirection, float rayLength, gv::LayerSet mask, bool* (&hits)[3]);
};
