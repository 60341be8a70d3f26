/*
 * Spawns its copies in one loop at the shot moment and starts the fire cycle of each, without
 * waiting for them.
 */
#include "game/World/Enemies/Weapons/MultiLaserWeapon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"
#include "game/World/Environment/Root.h"

void MultiLaserWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("weaponPfb", weaponPfb);
    r.Field("count", count);
}

void MultiLaserWeapon::Shot() {
    if (!weaponPfb) {
        GVDebug::LogError(*this, "no weapon to copy on " + gameObject().name());
        return;
    }
    // A count of zero or less spawns nothing.
    for (int32_t i = 0; i < count; ++i) {
        gv::GameObject* copy = gv::Instantiate(weaponPfb.Get(), &Root::GetTransform(world()), transform().position(), 0.0f);
        auto* weapon = copy->GetComponent<WeaponBase>();
        if (!weapon) {
            GVDebug::LogError(*this, "the template " + weaponPfb.name() + " holds no weapon");
            gameObject().world().Destroy(copy);
            // Further copies would come from the same template, so the loop ends here.
            return;
        }
        // Only starts the copy's cycle; its shot comes on a later frame.
        weapon->Fire();
    }
}
