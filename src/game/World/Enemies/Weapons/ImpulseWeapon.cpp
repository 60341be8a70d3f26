/*
 * Turns the shot of the fire cycle into a velocity set on the body found in Awake.
 */
#include "game/World/Enemies/Weapons/ImpulseWeapon.h"

#include "engine/Core/GameObject.h"
#include "game/Common/GVDebug.h"

void ImpulseWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("impulse", impulse);
}

void ImpulseWeapon::Awake() { rb2D = gameObject().GetComponent<gv::Body>(); }

void ImpulseWeapon::Shot() {
    if (!rb2D) {
        GVDebug::LogError(*this, "no body to launch on " + gameObject().name());
        return;
    }
    // Only x is mirrored: impulse (3, 7) at scale -1 gives (-3, 7).
    rb2D->SetVelocity({impulse.x * transform().localScale().x, impulse.y});
}
