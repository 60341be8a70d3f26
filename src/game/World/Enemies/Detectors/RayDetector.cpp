/*
 * Casts one ray against the target layers, then checks the obstacle layers separately for the
 * object it hit.
 */
#include "game/World/Enemies/Detectors/RayDetector.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/EnemySpace.h"

void RayDetector::Reflect(gv::Reflector& r) {
    DetectorBase::Reflect(r);
    r.Field("length", length);
    r.Field("direction", direction);
}

void RayDetector::DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) {
    const gv::Vec2 origin = transform().position().XY();
    const gv::RaycastHit2D hit =
        physics()->Raycast(origin, EnemySpace::WorldDirection(transform(), direction), length, targetMask);
    // Only one hit is examined, so a collider without a body on the target layers ends the search,
    // even with a valid target behind it.
    if (!hit || hit.rigidbody == nullptr) return;
    if (HasLineOfSight(hit.gameObject()->transform().position())) targets.emplace_back(hit.rigidbody);
}
