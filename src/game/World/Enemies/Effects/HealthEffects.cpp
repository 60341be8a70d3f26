/*
 * Connects the hit and death notices of the health component on the same object to two separate
 * particle effects, and stays idle without one.
 */
#include "game/World/Enemies/Effects/HealthEffects.h"

#include "engine/Core/GameObject.h"

void HealthEffects::Reflect(gv::Reflector& r) {
    r.Field("instantiateParticles", instantiateParticles);
    // Both effects share one flag, so they are either both emitters or both templates.
    damageAppliedParticle.Reflect(r, "damageAppliedParticle", instantiateParticles);
    diedParticle.Reflect(r, "diedParticle", instantiateParticles);
}

void HealthEffects::Awake() {
    health = gameObject().GetComponent<Health>();
    if (!health) return;
    health->DamageApplied.Subscribe(*this, [this] { damageAppliedParticle.Trigger(*this); });
    health->Died.Subscribe(*this, [this] { diedParticle.Trigger(*this); });
}
