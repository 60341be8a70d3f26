/*
 * Joins health to weapon on one object; the weapon is checked at each death, not just in Awake.
 */
#include "game/World/Enemies/Weapons/FireOnDie.h"

#include "engine/Core/GameObject.h"

void FireOnDie::Awake() {
    weapon = gameObject().GetComponent<WeaponBase>();
    health = gameObject().GetComponent<Health>();
    if (!health) return;
    health->Died.Subscribe(*this, [this] {
        if (weapon) weapon->Fire();
    });
}
