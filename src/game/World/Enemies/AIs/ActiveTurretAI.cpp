#include "game/World/Enemies/AIs/ActiveTurretAI.h"

#include <cmath>

#include "engine/Core/Reflector.h"
#include "engine/Core/RoutineWaits.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Collider2D.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/EnemySpace.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

namespace {
// World rotation whose up axis points along `direction` (a rotation about the view axis only).
float UpAlong(gv::Vec2 direction) { return std::atan2(direction.y, direction.x) * gv::Mathf::Rad2Deg - 90.0f; }
// At rest the barrel points straight up.
constexpr float kRestRotationDegrees = 0.0f;

// Where the gun aims: the middle of the target's body. The character's object sits at its feet, and
// a barrel aimed there sends its shots into the floor in front of them.
gv::Vec3 AimPoint(const gv::Body& target) {
    const gv::Vec3 place = target.transform().position();
    const gv::Collider2D* shape = target.gameObject().GetComponent<gv::Collider2D>();
    if (shape == nullptr) return place;
    const gv::Vec2 centre = shape->bounds().center();
    return {centre.x, centre.y, place.z};
}
}  // namespace

void ActiveTurretAI::Reflect(gv::Reflector& r) {
    AIBase::Reflect(r);
    r.Field("gun", gun);
    r.Field("prepareDelay", prepareDelay);
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("maxAttackAngle", maxAttackAngle);
}

void ActiveTurretAI::Start() {
    m_ready = Requires({{"a detector", Detector() != nullptr},
                        {"a weapon", Weapon() != nullptr},
                        {"a signal", GetSignal() != nullptr},
                        {"a gun", static_cast<bool>(gun)}});
}

bool ActiveTurretAI::InFiringCone(gv::Vec2 toTarget) const {
    const gv::GameObject* g = gun.Get();
    if (g == nullptr) return false;
    const gv::Vec2 barrel = g->transform().up();
    return EnemySpace::UnsignedAngleDegrees(toTarget, barrel) < maxAttackAngle * 0.5f;
}

void ActiveTurretAI::TurnGunToward(float worldDegrees) {
    gv::Transform& g = gun->transform();
    const float step = rotationSpeed * gv::Time::DeltaTime();
    g.SetRotation(gv::Mathf::RotateTowardsDegrees(g.rotation(), worldDegrees, step));
}

void ActiveTurretAI::FixedUpdate() {
    if (!m_ready || !gun) return;
    if (!HasTarget()) {
        SignalOff();
        TurnGunToward(kRestRotationDegrees);
        return;
    }
    SignalOn();
    const gv::Vec3 targetPosition = AimPoint(*Detector()->target);
    const gv::Vec3 gunPosition = gun->transform().position();
    const gv::Vec2 toTarget{targetPosition.x - gunPosition.x, targetPosition.y - gunPosition.y};
    if (!m_isGunLocked) TurnGunToward(UpAlong(toTarget));
    // One lock at a time: a new lock every step of the wait would only queue shots the weapon refuses.
    if (Weapon()->IsReady() && !m_isGunLocked && InFiringCone(toTarget)) StartRoutine(Prepare(), kPrepare);
}

gv::Routine ActiveTurretAI::Prepare() {
    m_isGunLocked = true;
    co_await gv::WaitForSeconds(prepareDelay);
    if (HasTarget()) {
        Weapon()->Fire();
        co_await gv::WaitForSeconds(prepareDelay);
    }
    m_isGunLocked = false;
}
