/*
 * Pushes nearby bodies away from a point with one impulse per overlapping collider, so a body with
 * several colliders in the circle is pushed once for each.
 */
#include "game/Utils/Physics2DUtils.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"

void Physics2DUtils::ExplosionForce(gv::Vec3 position, float repulsionForce, float repulsionRadius,
                                    gv::LayerSet repulsionMask) {
    gv::PhysicsWorld* physics = gv::PhysicsWorld::Current();
    // Written as a negated test so that NaN is refused along with zero and negative radii.
    if (!physics || !(repulsionRadius > 0.0f)) return;
    // Explosions are rare; the list is kept for the next one.
    static std::vector<gv::Collider2D*> colliders;
    physics->OverlapCircleAll(position.XY(), repulsionRadius, repulsionMask, colliders);
    for (gv::Collider2D* collider : colliders) {
        gv::Rigidbody2D* body = collider->attachedRigidbody();
        if (!body) continue;
        gv::Vec3 d = collider->transform().position() - position;
        float distance = d.Length();
        gv::Vec3 direction = distance > kMinimumPushDistance ? d / distance : gv::Vec3::Zero();
        // Linear falloff: with radius 4 and force 10, a collider 3 away gets (1 - 0.75) * 10 =
        // 2.5.
        float magnitude = std::max(0.0f, 1.0f - distance / repulsionRadius) * repulsionForce;
        body->AddForce(gv::Vec2(direction.x, direction.y) * magnitude, gv::ForceMode2D::Impulse);
    }
}
