#pragma once
// A launcher of one-shot weapons: each shot spawns `count` copies of a weapon template at its place
// and fires every copy, which then runs its own cycle (a laser pair with its own random delay).

#include <cstdint>

#include "engine/Core/TemplateRef.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class MultiLaserWeapon : public WeaponBase {
    GV_COMPONENT(MultiLaserWeapon)
public:
    void Reflect(gv::Reflector& r) override;

protected:
    void Shot() override;

private:
    // The weapon to copy: a template whose root has a WeaponBase (set in the scene).
    gv::TemplateRef weaponPfb;
    // Copies per shot.
    int32_t count = 1;
};
