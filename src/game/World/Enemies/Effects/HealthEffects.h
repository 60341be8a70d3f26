#pragma once
// Particles when something with health is hit and when it dies (sparks off a turret, its wreck).

#include "engine/Core/Component.h"
#include "game/World/Enemies/Effects/ParticleEffect.h"
#include "game/World/Health/Health.h"

class HealthEffects : public gv::Component {
    GV_COMPONENT(HealthEffects)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

private:
    ParticleEffect damageAppliedParticle;
    ParticleEffect diedParticle;
    bool instantiateParticles = false;
    gv::Ref<Health> health;
};
