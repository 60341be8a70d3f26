/*
 * Links the weapon's Activated and Ready notices to their particle effects, if the object has a
 * weapon.
 */
#include "game/World/Enemies/Effects/WeaponEffects.h"

#include "engine/Core/GameObject.h"

void WeaponEffects::Reflect(gv::Reflector& r) {
    r.Field("instantiateParticles", instantiateParticles);
    fireParticle.Reflect(r, "fireParticle", instantiateParticles);
    readyParticle.Reflect(r, "readyParticle", instantiateParticles);
}

void WeaponEffects::Awake() {
    weapon = gameObject().GetComponent<WeaponBase>();
    if (!weapon) return;
    // Listening to the weapon itself means that whatever calls Fire need not know about the
    // particles.
    weapon->Activated.Subscribe(*this, [this] { fireParticle.Trigger(*this); });
    weapon->Ready.Subscribe(*this, [this] { readyParticle.Trigger(*this); });
}
