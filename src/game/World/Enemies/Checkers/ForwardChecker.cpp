/*
 * Builds three origins in the object's frame each physics step, has ThreeRayProbe cast them
 * forward, and stores the results for polling before raising Detected.
 */
#include "game/World/Enemies/Checkers/ForwardChecker.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/Checkers/ThreeRayProbe.h"

void ForwardChecker::Reflect(gv::Reflector& r) {
    r.Field("offset", offset);
    r.Field("rayLength", rayLength);
    r.Field("verticalSeparation", verticalSeparation);
    r.Field("collisionMask", collisionMask);
}

void ForwardChecker::FixedUpdate() {
    const gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(gameObject().world());
    if (physics == nullptr) return;
    const float half = verticalSeparation * 0.5f;
    // The order must match `hits` below. An offset of (0.5, 0) with a separation of 1 gives (0.5,
    // 0.5), (0.5, 0) and (0.5, -0.5).
    const gv::Vec2 origins[3] = {{offset.x, offset.y + half}, offset, {offset.x, offset.y - half}};
    bool* hits[3] = {&top, &center, &bottom};
    distance = ThreeRayProbe::Cast(*physics, transform(), origins, {1.0f, 0.0f}, rayLength, collisionMask, hits);
    // Raised after the flags and distance are written, so subscribers read this step's values.
    if (Any()) Detected.Raise();
}
