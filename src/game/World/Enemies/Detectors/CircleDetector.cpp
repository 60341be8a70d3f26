/*
 * Fills the base's candidate list with the bodies of overlapping colliders that pass the
 * line-of-sight test.
 */
#include "game/World/Enemies/Detectors/CircleDetector.h"

#include "engine/Core/Reflector.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"

void CircleDetector::Reflect(gv::Reflector& r) {
    DetectorBase::Reflect(r);
    r.Field("radius", radius);
}

void CircleDetector::DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) {
    m_overlaps.clear();
    // physics() needs no null check here, because the base's FixedUpdate returns before searching
    // when there is none.
    physics()->OverlapCircleAll(transform().position().XY(), radius, targetMask, m_overlaps);
    for (gv::Collider2D* collider : m_overlaps) {
        gv::Body* body = collider->attachedRigidbody();
        if (body == nullptr) continue;  // only bodies can be targets
        // Sight is tested to the collider's transform position, so a target whose origin is
        // covered is skipped even if its edge shows.
        if (HasLineOfSight(collider->transform().position())) targets.emplace_back(body);
    }
}
