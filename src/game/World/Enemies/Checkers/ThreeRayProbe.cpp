/*
 * Converts the local origins and direction to world space, casts one ray per origin, and reports
 * through the flag pointers and the returned minimum distance.
 */
#include "game/World/Enemies/Checkers/ThreeRayProbe.h"

#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/EnemySpace.h"

float ThreeRayProbe::Cast(const gv::PhysicsWorld& physics, const gv::Transform& transform,
                          const gv::Vec2 (&localOrigins)[3], gv::Vec2 localDirection, float rayLength, gv::LayerSet mask,
                          bool* (&hits)[3]) {
    const gv::Vec2 direction = EnemySpace::WorldDirection(transform, localDirection);
    // Starting at the largest float lets the first real hit replace it: distances 0.4, miss and
    // 0.2 return 0.2.
    float nearest = kNothingHit;
    for (int i = 0; i < 3; ++i) {
        // Origins pass through the transform, while rayLength is handed on unscaled.
        const gv::RaycastHit2D hit =
            physics.Raycast(EnemySpace::WorldPoint(transform, localOrigins[i]), direction, rayLength, mask);
        *hits[i] = static_cast<bool>(hit);
        if (hit && hit.distance < nearest) nearest = hit.distance;
    }
    return nearest;
}
