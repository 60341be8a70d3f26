#pragma once
// Anything that hurts: spikes, lasers, projectiles, explosions, particle streams. It hits the Health
// on the body it touches, once per beginning contact (staying in contact does nothing more; only a
// character whose spawn grace just ran out counts the hurtboxes it still stands in once more, see
// PlayerHealth). Weapons that find their victims themselves call ApplyDamage directly, whatever the
// contact switches say.

#include "engine/Core/Component.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Common/CallbackList.h"
#include "game/World/Health/DamageType.h"

class DamageDealer : public gv::Component {
    GV_COMPONENT(DamageDealer)
public:
    void Reflect(gv::Reflector& r) override;

    void OnCollisionEnter2D(const gv::Collision2D& collision) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnParticleCollision(gv::GameObject& other) override;

    // Hits the Health on the body's object; a missing body or one without Health is ignored silently.
    void ApplyDamage(gv::Body* target);

    // Just before each hit is passed to a Health.
    CallbackList<> DamageApplied;

    int damage = 1;
    DamageType damageType = DamageType::Kinetic;
    bool onCollisionEnter2D = false;
    bool onTriggerEnter2D = false;
    bool onParticleCollision = false;
};
