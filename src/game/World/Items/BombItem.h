#pragma once
// A throwable bomb: thrown, it re-arms its one-shot trigger (which fires it at once if its sensor
// sees a target) and lights its fuse, which fires its weapon `activationDelay` seconds after the
// throw. A bomb destroyed before then takes its fuse with it.

#include "game/World/Enemies/AIs/StaticOneShotAI.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"
#include "game/World/Items/ThrowableItem.h"

class BombItem : public ThrowableItem {
    GV_COMPONENT(BombItem)
public:
    static constexpr const char* kFuseName = "Fire";

    void Reflect(gv::Reflector& r) override;
    bool Use() override;

    // Seconds from the throw to the fuse firing the weapon (set in the scene).
    float activationDelay = 0.0f;

protected:
    void OnAwake() override;

private:
    void Fire();

    gv::Ref<WeaponBase> weapon;
    gv::Ref<StaticOneShotAI> staticOneShotAi;
};
