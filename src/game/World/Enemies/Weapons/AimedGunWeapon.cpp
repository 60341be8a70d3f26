/*
 * Each shot creates a bullet at the muzzle's position and rotation, then gives its body a velocity
 * once; nothing here steers it afterwards. A missing bullet, muzzle or body is logged and ends the
 * shot.
 */
#include "game/World/Enemies/Weapons/AimedGunWeapon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Common/GVDebug.h"
#include "game/World/Environment/Root.h"

void AimedGunWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("velocity", velocity);
    r.Field("bulletPfb", bulletPfb);
    r.Field("gun", gun);
}

void AimedGunWeapon::Shot() {
    if (!bulletPfb || !gun) {
        GVDebug::LogError(*this, "an aimed gun needs its bullet and muzzle: " + gameObject().name());
        return;
    }
    const gv::Transform& muzzle = gun->transform();
    // Parented to the root rather than the gun, so the turning barrel does not carry bullets
    // along.
    gv::GameObject* bullet =
        gv::Instantiate(bulletPfb.Get(), &Root::GetTransform(world()), muzzle.position(), muzzle.rotation());
    auto* body = bullet->GetComponent<gv::Body>();
    if (!body) {
        GVDebug::LogError(*this, "the bullet " + bulletPfb.name() + " has no body");
        return;
    }
    body->SetVelocity(muzzle.up() * velocity);
}
