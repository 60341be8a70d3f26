/*
 * Throws the bomb on use, then resets its trigger and starts a timed call that fires the weapon.
 */
#include "game/World/Items/BombItem.h"

#include "engine/Core/GameObject.h"

void BombItem::Reflect(gv::Reflector& r) {
    ThrowableItem::Reflect(r);
    r.Field("activationDelay", activationDelay);
}

void BombItem::OnAwake() {
    ThrowableItem::OnAwake();
    staticOneShotAi = gameObject().GetComponent<StaticOneShotAI>();
    weapon = gameObject().GetComponent<WeaponBase>();
}

bool BombItem::Use() {
    Throw();
    if (staticOneShotAi) staticOneShotAi->Reset();
    // Using the bomb again replaces the pending fuse, so the delay counts from the latest use.
    CancelInvoke(kFuseName);
    InvokeLater(kFuseName, activationDelay, [this] { Fire(); });
    return true;
}

void BombItem::Fire() {
    if (weapon) weapon->Fire();
}
