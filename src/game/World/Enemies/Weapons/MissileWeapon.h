#pragma once
// A launcher: each shot sends a homing missile from the gun, pointed as the gun points, at what the
// launcher's detector tracks at that moment (or at nothing).

#include "engine/Core/TemplateRef.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class MissileWeapon : public WeaponBase {
    GV_COMPONENT(MissileWeapon)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

protected:
    void Shot() override;

private:
    // A template whose root has a HomingMissile (set in the scene).
    gv::TemplateRef missilePfb;
    // Launch position and orientation (set in the scene).
    gv::Ref<gv::GameObject> gun;
    gv::Ref<DetectorBase> detector;
};
