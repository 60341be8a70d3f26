#pragma once
// Particles where a damage dealer lands a hit (sparks off a laser, a puff off a bullet).

#include "engine/Core/Component.h"
#include "game/World/Enemies/Effects/ParticleEffect.h"
#include "game/World/Health/DamageDealer.h"

class DamageDealerEffects : public gv::Component {
    GV_COMPONENT(DamageDealerEffects)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

private:
    ParticleEffect m_damageAppliedParticle;
    bool m_instantiateParticles = false;
    gv::Ref<DamageDealer> m_damageDealer;
};
