#pragma once
// Walks the body horizontally toward `speed` in the direction the object faces (the sign of its x
// scale), easing the horizontal velocity with critically damped smoothing so turns and starts are
// not instant. The vertical velocity is left to the physics.

#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/World/Enemies/Movements/MovementBase.h"

class BasicMovement : public MovementBase {
    GV_COMPONENT(BasicMovement)
public:
    // Seconds the walk takes to settle on a new speed.
    static constexpr float kDefaultAccelerationTimeSeconds = 0.15f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    float velocityXSmoothing() const { return m_velocityXSmoothing; }

protected:
    void MoveIteration() override {}
    void FixedMoveIteration() override;

private:
    float accelerationTime = kDefaultAccelerationTimeSeconds;
    gv::Ref<gv::Body> rb2D;
    float m_velocityXSmoothing = 0.0f;  // the smoothing's carried rate of change
};
