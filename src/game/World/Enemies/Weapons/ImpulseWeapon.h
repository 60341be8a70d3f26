#pragma once
// The jump of jumping enemies: the shot replaces the velocity of the weapon's own body, mirrored with
// the way the object faces.

#include "engine/Math/Vec2.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class ImpulseWeapon : public WeaponBase {
    GV_COMPONENT(ImpulseWeapon)
public:
    // Velocity given to the body, in units per second, for an object facing right (set in the scene).
    gv::Vec2 impulse;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

protected:
    void Shot() override;

private:
    gv::Ref<gv::Body> rb2D;
};
