#pragma once
// A weapon used up by its shot (a bomb, a mine): its object goes as soon as the weapon has fired.

#include "engine/Core/Component.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class SelfWeaponDestroy : public gv::Component {
    GV_COMPONENT(SelfWeaponDestroy)
public:
    void Awake() override;

private:
    gv::Ref<WeaponBase> weapon;
};
