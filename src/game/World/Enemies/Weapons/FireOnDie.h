#pragma once
// Fires the weapon of its object whenever the object's health dies: an exploding enemy or barrel.

#include "engine/Core/Component.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"
#include "game/World/Health/Health.h"

class FireOnDie : public gv::Component {
    GV_COMPONENT(FireOnDie)
public:
    void Awake() override;

private:
    gv::Ref<WeaponBase> weapon;
    gv::Ref<Health> health;
};
