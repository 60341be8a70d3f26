#pragma once
// Fires the weapon on its object once, a random moment after its first frame (a copied laser of a
// multi-laser shot, a timed charge). It does not repeat.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Generator/RangeFloat.h"

class WeaponBase;

class AutoWeapon : public gv::Component {
    GV_COMPONENT(AutoWeapon)
public:
    static constexpr const char* kFire = "Fire";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

private:
    void Fire();

    RangeFloat delayRange{2.0f, 3.0f};  // seconds before the single shot
    gv::Ref<WeaponBase> weapon;
};
