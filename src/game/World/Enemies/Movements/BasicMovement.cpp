/*
 * Each physics step reads the body's velocity, eases the x part and writes the whole back, so y
 * passes through unchanged.
 */
#include "game/World/Enemies/Movements/BasicMovement.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"

void BasicMovement::Reflect(gv::Reflector& r) {
    MovementBase::Reflect(r);
    r.Field("accelerationTime", accelerationTime);
}

void BasicMovement::Awake() { rb2D = gameObject().GetComponent<gv::Body>(); }

void BasicMovement::FixedMoveIteration() {
    gv::Body* body = rb2D.Get();
    if (body == nullptr) return;
    // The scale counts in full, not just its sign: speed 2 at x scale -1.5 aims for -3.
    const float targetSpeed = transform().localScale().x * speed;
    gv::Vec2 velocity = body->velocity();
    velocity.x = gv::Mathf::SmoothDamp(velocity.x, targetSpeed, m_velocityXSmoothing, accelerationTime,
                                       gv::Mathf::Infinity, gv::Time::DeltaTime());
    body->SetVelocity(velocity);
}
