/*
 * At the shot moment of WeaponBase's fire cycle, copies the bullet template at the muzzle under
 * the level's root and sets the copy's body moving along x.
 */
#include "game/World/Enemies/Weapons/HorizontalBasicWeapon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Common/GVDebug.h"
#include "game/World/Environment/Root.h"

void HorizontalBasicWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("velocity", velocity);
    r.Field("bulletPfb", bulletPfb);
    r.Field("gun", gun);
}

void HorizontalBasicWeapon::Shot() {
    if (!bulletPfb || !gun) {
        GVDebug::LogError(*this, "a gun needs its bullet and muzzle: " + gameObject().name());
        return;
    }
    gv::GameObject* bullet = gv::Instantiate(bulletPfb.Get(), &Root::GetTransform(world()), gun->transform().position(), 0.0f);
    auto* body = bullet->GetComponent<gv::Body>();
    if (!body) {
        GVDebug::LogError(*this, "the bullet " + bulletPfb.name() + " has no body");
        return;
    }
    // The scale's size counts as well as its sign: at velocity 8 a scale of -1 gives -8 and a
    // scale of 2 gives 16.
    body->SetVelocity({transform().localScale().x * velocity, 0.0f});
}
