/*
 * Copies the missile template at the gun when the fire cycle reaches its shot, then hands the copy
 * its target. The detector is looked up on the launcher's own object and may be absent.
 */
#include "game/World/Enemies/Weapons/MissileWeapon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"
#include "game/World/Enemies/Weapons/HomingMissile.h"
#include "game/World/Environment/Root.h"

void MissileWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("missilePfb", missilePfb);
    r.Field("gun", gun);
}

void MissileWeapon::Awake() { detector = gameObject().GetComponent<DetectorBase>(); }

void MissileWeapon::Shot() {
    if (!missilePfb || !gun) {
        GVDebug::LogError(*this, "a launcher needs its missile and gun: " + gameObject().name());
        return;
    }
    gv::GameObject* copy = gv::Instantiate(missilePfb.Get(), &Root::GetTransform(world()), gun->transform().position(),
                                           gun->transform().rotation());
    auto* missile = copy->GetComponent<HomingMissile>();
    if (!missile) {
        GVDebug::LogError(*this, "the template " + missilePfb.name() + " holds no missile");
        // A copy that cannot be given a target is removed rather than left in the level.
        world().Destroy(copy);
        return;
    }
    // The target is chosen once, here. IsDetected is asked before the detector's target is
    // dereferenced, and no detector or no detection gives null.
    missile->SetTarget(detector && detector->IsDetected() ? &detector->target->gameObject() : nullptr);
}
