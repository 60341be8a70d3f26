/*
 * A shot shakes the camera, deals damage, pushes bodies and then draws the delay for the next
 * shot. Awake must run first, since it finds the damage dealer and saves the authored delay that
 * the draws start from.
 */
#include "game/World/Enemies/Weapons/ExplosionWeapon.h"

#include "engine/Core/GameObject.h"
#include "game/Audio/RangeFloatField.h"
#include "game/Common/GVDebug.h"
#include "game/Utils/Physics2DUtils.h"
#include "game/World/Enemies/Weapons/Blast.h"
#include "game/World/Health/DamageDealer.h"

void ExplosionWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("activationOffset", activationOffset);
    r.Field("explodeRadius", explodeRadius);
    r.Field("explosionMask", explosionMask);
    r.Field("obstacleMask", obstacleMask);
    r.Field("repulsionRadius", repulsionRadius);
    r.Field("repulsionForce", repulsionForce);
    r.Field("repulsionMask", repulsionMask);
}

void ExplosionWeapon::Awake() {
    damageDealer = gameObject().GetComponent<DamageDealer>();
    // Saved before the first draw, which overwrites activationDelay.
    m_startActivationDelay = activationDelay;
    DrawActivationDelay();
}

void ExplosionWeapon::DrawActivationDelay() {
    // Adds to the authored value, not the last draw, so changes do not pile up: 1 with offsets of
    // -0.1 to 0.1 stays within 0.9 to 1.1.
    activationDelay = m_startActivationDelay + activationOffset.randomValue();
}

void ExplosionWeapon::Shot() {
    const gv::Vec3 center = transform().position();
    Blast::ShakeCamera(kShakeSeconds);
    if (damageDealer) {
        Blast::Damage(center, explodeRadius, explosionMask, obstacleMask, *damageDealer);
    } else {
        GVDebug::LogError(*this, "an explosion without a damage dealer hurts nothing: " + gameObject().name());
    }
    Physics2DUtils::ExplosionForce(center, repulsionForce, repulsionRadius, repulsionMask);
    DrawActivationDelay();
}
