#pragma once
// The push of an explosion.

#include "engine/Math/Vec3.h"
#include "engine/Physics/LayerSet.h"

class Physics2DUtils {
public:
    // Below this distance a collider sits on the centre and has no direction to be pushed in.
    static constexpr float kMinimumPushDistance = 1e-5f;

    // Every collider with a body that overlaps the circle around `position` on a layer of `mask` gets an
    // impulse away from the centre, full at the centre's side and fading to none at `repulsionRadius`.
    // One on the centre gets none (no direction); one whose object lies beyond the rim (a large collider
    // reaching into the circle) gets none either, rather than being pulled in.
    static void ExplosionForce(gv::Vec3 position, float repulsionForce, float repulsionRadius, gv::LayerSet repulsionMask);
};
