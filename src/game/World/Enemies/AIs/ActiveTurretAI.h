#pragma once
// The aiming sentry: its gun turns toward the player at `rotationSpeed` and, once the player is
// inside the firing cone, locks for `prepareDelay` (the lamp, a laser sight, is the warning), fires if
// the player is still seen, and holds still as long again before it follows once more. With nobody in
// sight the gun swings back to point straight up. Works every physics step; its decision tick is idle.
// Needs a detector, a weapon, a lamp and the gun part.

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vec2.h"
#include "game/World/Enemies/AIs/AIBase.h"

class ActiveTurretAI : public AIBase {
    GV_COMPONENT(ActiveTurretAI)
public:
    static constexpr float kDefaultPrepareDelaySeconds = 0.5f;
    static constexpr float kDefaultRotationSpeedDegrees = 90.0f;  // per second
    static constexpr float kDefaultMaxAttackAngleDegrees = 30.0f;
    static constexpr const char* kPrepare = "Prepare";

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;

    bool isGunLocked() const { return m_isGunLocked; }
    // Whether a target at this world offset from the gun lies strictly inside the firing cone.
    bool InFiringCone(gv::Vec2 toTarget) const;

protected:
    void AIIteration() override {}

private:
    // Turns the gun by at most this step's share of the turning speed toward a world rotation.
    void TurnGunToward(float worldDegrees);
    gv::Routine Prepare();

    gv::Ref<gv::GameObject> gun;  // the turning part; its local up axis is the barrel
    float prepareDelay = kDefaultPrepareDelaySeconds;
    float rotationSpeed = kDefaultRotationSpeedDegrees;
    float maxAttackAngle = kDefaultMaxAttackAngleDegrees;  // full opening of the cone
    bool m_isGunLocked = false;
    bool m_ready = false;  // every part is there
};
