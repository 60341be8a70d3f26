#pragma once
// A gun: each shot sends a bullet from the muzzle straight ahead, toward where the weapon faces (the
// sign of its local scale x).

#include "engine/Core/TemplateRef.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class HorizontalBasicWeapon : public WeaponBase {
    GV_COMPONENT(HorizontalBasicWeapon)
public:
    void Reflect(gv::Reflector& r) override;

protected:
    void Shot() override;

private:
    // Bullet speed, units per second (set in the scene).
    float velocity = 0.0f;
    // The bullet: a template whose root has a body (set in the scene).
    gv::TemplateRef bulletPfb;
    // The muzzle (set in the scene).
    gv::Ref<gv::GameObject> gun;
};
