#pragma once
// What every explosion does, bombs, mines, barrels and missiles alike: it shakes the view and hurts
// what it reaches with nothing of `obstacleMask` in between.

#include "engine/Math/Vec3.h"
#include "engine/Physics/LayerSet.h"

class DamageDealer;

class Blast {
public:
    // Every collider on `explosionMask` overlapping the circle is hit once through `dealer` (a body
    // with two colliders in reach is hit twice), unless a ray from the centre toward its object,
    // as long as the distance between the two (depth included), meets something of `obstacleMask`.
    static void Damage(gv::Vec3 center, float explodeRadius, gv::LayerSet explosionMask, gv::LayerSet obstacleMask,
                       DamageDealer& dealer);
    // Shakes the scene's camera, if it has one.
    static void ShakeCamera(float seconds);
};
