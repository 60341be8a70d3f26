/*
 * Finds the weapon in Awake, then draws one random delay in Start and fires when it has run out.
 */
#include "game/World/Enemies/AutoWeapon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Audio/RangeFloatField.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void AutoWeapon::Reflect(gv::Reflector& r) { r.Field("delayRange", delayRange); }

void AutoWeapon::Awake() { weapon = gameObject().GetComponent<WeaponBase>(); }

void AutoWeapon::Start() { InvokeLater(kFire, delayRange.randomValue(), [this] { Fire(); }); }

void AutoWeapon::Fire() {
    // Checked at the moment of firing, because the object may have no weapon or may have lost it
    // during the delay.
    if (WeaponBase* w = weapon.Get()) w->Fire();
}
