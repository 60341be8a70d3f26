/*
 * Destroys the shared object from the weapon's Activated event, which WeaponBase raises right
 * after Shot.
 */
#include "game/World/Enemies/Weapons/SelfWeaponDestroy.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

void SelfWeaponDestroy::Awake() {
    weapon = gameObject().GetComponent<WeaponBase>();
    if (!weapon) return;
    weapon->Activated.Subscribe(*this, [this] { gameObject().world().Destroy(&gameObject()); });
}
