/*
 * Casts three rays down the object's own y axis each physics step through ThreeRayProbe, and keeps
 * the hit flags for callers that poll for a missing foothold.
 */
#include "game/World/Enemies/Checkers/HorizontalChecker.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/Checkers/ThreeRayProbe.h"

void HorizontalChecker::Reflect(gv::Reflector& r) {
    r.Field("offset", offset);
    r.Field("rayLength", rayLength);
    r.Field("horizontalSeparation", horizontalSeparation);
    r.Field("collisionMask", collisionMask);
}

void HorizontalChecker::FixedUpdate() {
    const gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(gameObject().world());
    if (physics == nullptr) return;
    const float half = horizontalSeparation * 0.5f;
    // The order must match `hits` below. The defaults give (-0.5, -0.5), (0, -0.5) and (0.5,
    // -0.5).
    const gv::Vec2 origins[3] = {{offset.x - half, offset.y}, offset, {offset.x + half, offset.y}};
    bool* hits[3] = {&left, &center, &right};
    distance = ThreeRayProbe::Cast(*physics, transform(), origins, {0.0f, -1.0f}, rayLength, collisionMask, hits);
    // One foot on the ground is enough to raise this. Losing ground raises nothing, so an edge has
    // to be read from the flags.
    if (Any()) Detected.Raise();
}
