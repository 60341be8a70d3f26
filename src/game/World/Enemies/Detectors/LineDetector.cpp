/*
 * Collects the bodies hit by a linecast between two points, which are either fixed in the world or
 * carried along by the object.
 */
#include "game/World/Enemies/Detectors/LineDetector.h"

#include "engine/Core/Reflector.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/EnemySpace.h"

void LineDetector::Reflect(gv::Reflector& r) {
    DetectorBase::Reflect(r);
    r.Field("start", start);
    r.Field("end", end);
    r.Field("worldSpace", worldSpace);
}

void LineDetector::DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) {
    // Local points are converted anew in each search, so the segment follows the object as it
    // moves, turns or mirrors.
    const gv::Vec2 from = worldSpace ? start : EnemySpace::WorldPoint(transform(), start);
    const gv::Vec2 to = worldSpace ? end : EnemySpace::WorldPoint(transform(), end);
    m_hits.clear();
    physics()->LinecastAll(from, to, targetMask, m_hits);
    for (const gv::RaycastHit2D& hit : m_hits) {
        // Colliders without a body cannot be targets.
        if (hit.rigidbody != nullptr) targets.emplace_back(hit.rigidbody);
    }
}
