#pragma once
// A weapon whose shot does nothing: only the cycle and its events run (an enemy that just "attacks"
// through its effects and sounds).

#include "game/World/Enemies/Weapons/WeaponBase.h"

class NullWeapon : public WeaponBase {
    GV_COMPONENT(NullWeapon)
protected:
    void Shot() override {}
};
