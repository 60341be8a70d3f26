/*
 * Ties the DamageApplied notice of the damage dealer on the same object to a particle effect;
 * without a dealer it does nothing.
 */
#include "game/World/Enemies/Effects/DamageDealerEffects.h"

#include "engine/Core/GameObject.h"

void DamageDealerEffects::Reflect(gv::Reflector& r) {
    r.Field("m_instantiateParticles", m_instantiateParticles);
    m_damageAppliedParticle.Reflect(r, "m_damageAppliedParticle", m_instantiateParticles);
}

void DamageDealerEffects::Awake() {
    m_damageDealer = gameObject().GetComponent<DamageDealer>();
    if (!m_damageDealer) return;
    // Passing this component makes a spawned copy appear at the object's position, not at the
    // contact point.
    m_damageDealer->DamageApplied.Subscribe(*this, [this] { m_damageAppliedParticle.Trigger(*this); });
}
