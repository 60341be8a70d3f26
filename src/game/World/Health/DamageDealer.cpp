/*
 * Turns collision, trigger and particle contacts into hits on a Health, each kind behind its own
 * switch. All three paths end in ApplyDamage, which reads no switch and can also be called
 * directly.
 */
#include "game/World/Health/DamageDealer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Collision2D.h"
#include "game/World/Health/Health.h"

void DamageDealer::Reflect(gv::Reflector& r) {
    r.Field("damage", damage);
    r.Field("damageType", damageType);
    r.Field("onCollisionEnter2D", onCollisionEnter2D);
    r.Field("onTriggerEnter2D", onTriggerEnter2D);
    r.Field("onParticleCollision", onParticleCollision);
}

void DamageDealer::OnCollisionEnter2D(const gv::Collision2D& collision) {
    if (onCollisionEnter2D && collision.rigidbody) ApplyDamage(collision.rigidbody);
}

void DamageDealer::OnTriggerEnter2D(gv::Collider2D& other) {
    if (!onTriggerEnter2D) return;
    // A collider without a body is ignored, even if its own object has a Health.
    if (gv::Body* body = other.attachedRigidbody()) ApplyDamage(body);
}

void DamageDealer::OnParticleCollision(gv::GameObject& other) {
    if (!onParticleCollision) return;
    if (gv::Body* body = other.GetComponent<gv::Body>()) ApplyDamage(body);
}

void DamageDealer::ApplyDamage(gv::Body* target) {
    if (!target) return;
    Health* health = target->gameObject().GetComponent<Health>();
    if (!health) return;
    // Listeners run before the Health decides, so they also hear hits that it then refuses.
    DamageApplied.Invoke();
    health->ApplyDamage(damage, damageType);
}
