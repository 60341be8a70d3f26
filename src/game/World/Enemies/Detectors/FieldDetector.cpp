/*
 * Narrows a circle overlap to a cone: candidates must have a body, lie within half the opening
 * angle of the axis, and then pass the line-of-sight test.
 */
#include "game/World/Enemies/Detectors/FieldDetector.h"

#include <cmath>

#include "engine/Core/Reflector.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/EnemySpace.h"

void FieldDetector::Reflect(gv::Reflector& r) {
    DetectorBase::Reflect(r);
    r.Field("radius", radius);
    r.Field("angle", angleDegrees);
    r.Field("direction", directionDegrees);
}

gv::Vec2 FieldDetector::WorldDirection() const {
    const gv::Vec3 scale = transform().lossyScale();
    const float radians = directionDegrees * gv::Mathf::Deg2Rad;
    // Direction 0 with scale (-1, 1) gives (-1, 0), so a mirrored object looks left. Uneven scales
    // also tilt a slanted axis.
    return {std::cos(radians) * scale.x, std::sin(radians) * scale.y};
}

bool FieldDetector::InsideField(gv::Vec2 offset) const {
    // The opening is split evenly about the axis: at 90 degrees an offset 44 degrees away is
    // inside, while one at exactly 45 is not.
    return EnemySpace::UnsignedAngleDegrees(offset, WorldDirection()) < angleDegrees * 0.5f;
}

void FieldDetector::DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) {
    const gv::Vec3 origin = transform().position();
    m_overlaps.clear();
    physics()->OverlapCircleAll(origin.XY(), radius, targetMask, m_overlaps);
    for (gv::Collider2D* collider : m_overlaps) {
        gv::Body* body = collider->attachedRigidbody();
        if (body == nullptr) continue;
        const gv::Vec3 place = collider->transform().position();
        // The angle test comes first, which spares a raycast for candidates outside the cone.
        if (!InsideField({place.x - origin.x, place.y - origin.y})) continue;
        if (HasLineOfSight(place)) targets.emplace_back(body);
    }
}
