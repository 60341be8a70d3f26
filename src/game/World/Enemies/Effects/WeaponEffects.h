#pragma once
// Particles for a weapon's moments: a flash when it fires, a glint when it is ready again.

#include "engine/Core/Component.h"
#include "game/World/Enemies/Effects/ParticleEffect.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class WeaponEffects : public gv::Component {
    GV_COMPONENT(WeaponEffects)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

private:
    ParticleEffect fireParticle;
    ParticleEffect readyParticle;
    bool instantiateParticles = false;
    gv::Ref<WeaponBase> weapon;
};
