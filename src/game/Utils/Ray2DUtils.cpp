/*
 * Tests a cone in order of cost: one overlap query, then the angle, and a ray only if both pass.
 */
#include "game/Utils/Ray2DUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"

float Ray2DUtils::AngleDegrees(gv::Vec2 from, gv::Vec2 to) {
    double lengths = std::sqrt(static_cast<double>(from.SqrLength()) * static_cast<double>(to.SqrLength()));
    if (lengths < kMinimumLengthProduct) return 0.0f;
    // Rounding can carry the quotient just past 1, where acos gives NaN, hence the clamp. For (1,
    // 0) and (1, 1) it is 1 / 1.414, so 45 degrees.
    double cosine = std::clamp(static_cast<double>(gv::Vec2::Dot(from, to)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

bool Ray2DUtils::ConeRaycast(gv::Vec2 origin, gv::Vec2 direction, float angle, float distance, gv::LayerSet layerMask) {
    gv::PhysicsWorld* physics = gv::PhysicsWorld::Current();
    if (!physics) return false;
    gv::Collider2D* candidate = physics->OverlapCircle(origin, distance, layerMask);
    if (!candidate) return false;
    gv::Vec2 toCandidate = candidate->transform().position().XY() - origin;
    // The angle is the cone's full width: 60 admits less than 30 degrees to either side.
    if (!(AngleDegrees(direction, toCandidate) < angle / 2.0f)) return false;
    return static_cast<bool>(physics->Raycast(origin, toCandidate, distance, layerMask));
}
