#pragma once
// The blast of bombs, mines and barrels: it shakes the view, hurts what it reaches in the open and
// pushes everything near away, cover or not. Its delay changes a little, differently after every
// shot, so that things set off together do not go off in the same frame.

#include "engine/Physics/LayerSet.h"
#include "game/Generator/RangeFloat.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class DamageDealer;

class ExplosionWeapon : public WeaponBase {
    GV_COMPONENT(ExplosionWeapon)
public:
    // Seconds the view shakes.
    static constexpr float kShakeSeconds = 0.5f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // The activation delay as authored, before its random change.
    float startActivationDelay() const { return m_startActivationDelay; }

protected:
    void Shot() override;

private:
    void DrawActivationDelay();

    RangeFloat activationOffset{-0.1f, 0.1f};
    // Damage radius, world units.
    float explodeRadius = 3.0f;
    // Layers that can be damaged / that shield from the blast (set in the scene).
    gv::LayerSet explosionMask;
    gv::LayerSet obstacleMask;
    // Push radius, world units, and the impulse at the centre.
    float repulsionRadius = 5.0f;
    float repulsionForce = 5.0f;
    // Layers that are pushed (set in the scene).
    gv::LayerSet repulsionMask;
    gv::Ref<DamageDealer> damageDealer;
    float m_startActivationDelay = 0.0f;
};
