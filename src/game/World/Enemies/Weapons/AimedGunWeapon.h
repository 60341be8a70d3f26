#pragma once
// A gun that shoots where its barrel points: each shot sends a bullet from the muzzle along the
// muzzle's up axis (the aiming sentry turns its barrel, and this is the gun on it).

#include "engine/Core/TemplateRef.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class AimedGunWeapon : public WeaponBase {
    GV_COMPONENT(AimedGunWeapon)
public:
    void Reflect(gv::Reflector& r) override;

protected:
    void Shot() override;

private:
    // Bullet speed, units per second (set in the scene).
    float velocity = 0.0f;
    // The bullet: a template whose root has a body (set in the scene).
    gv::TemplateRef bulletPfb;
    // The muzzle, on the turning barrel (set in the scene).
    gv::Ref<gv::GameObject> gun;
};
