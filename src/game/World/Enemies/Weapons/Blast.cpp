#include "game/World/Enemies/Weapons/Blast.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/Camera/CameraFollow.h"
#include "game/World/Health/DamageDealer.h"

void Blast::Damage(gv::Vec3 center, float explodeRadius, gv::LayerSet explosionMask, gv::LayerSet obstacleMask,
                   DamageDealer& dealer) {
    gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(dealer.world());
    if (!physics) return;
    // Local, not shared: a hit may end in another explosion's damage being dealt from inside this one.
    std::vector<gv::Collider2D*> reached;
    physics->OverlapCircleAll({center.x, center.y}, explodeRadius, explosionMask, reached);
    // Hits are told after the queries: a Health's listeners may move or switch off what is hit next.
    std::vector<gv::Ref<gv::Body>> hits;
    hits.reserve(reached.size());
    for (gv::Collider2D* collider : reached) {
        const gv::Vec3 toTarget = collider->transform().position() - center;
        const gv::RaycastHit2D cover =
            physics->Raycast({center.x, center.y}, {toTarget.x, toTarget.y}, toTarget.Length(), obstacleMask);
        if (!cover) hits.emplace_back(collider->attachedRigidbody());
    }
    for (const gv::Ref<gv::Body>& body : hits) dealer.ApplyDamage(body.Get());
}

void Blast::ShakeCamera(float seconds) {
    if (CameraFollow* camera = CameraFollow::SceneInstance()) camera->Shake(seconds);
}
