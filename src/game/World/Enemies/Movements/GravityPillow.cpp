/*
 * Couples the checker's last ground reading to the body: each physics step with ground in sight
 * adds the push, then damps the vertical speed.
 */
#include "game/World/Enemies/Movements/GravityPillow.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"

void GravityPillow::Reflect(gv::Reflector& r) { r.Field("repulsion", repulsion); }

void GravityPillow::Awake() {
    rb2D = gameObject().GetComponent<gv::Body>();
    horizontalChecker = gameObject().GetComponent<HorizontalChecker>();
}

// With repulsion 10 and rays of length 2, a distance of 0.5 gives 10 * (1 - 0.25) = 7.5. The
// length test also keeps the division away from zero.
float GravityPillow::Push() const {
    const HorizontalChecker* checker = horizontalChecker.Get();
    if (checker == nullptr || !checker->Any() || checker->RayLength() <= 0.0f) return 0.0f;
    return repulsion * (1.0f - checker->distance / checker->RayLength());
}

void GravityPillow::FixedUpdate() {
    gv::Body* body = rb2D.Get();
    const HorizontalChecker* checker = horizontalChecker.Get();
    if (body == nullptr || checker == nullptr || !checker->Any()) return;
    body->AddForce({0.0f, Push()}, gv::ForceMode2D::Impulse);
    gv::Vec2 velocity = body->velocity();
    // Moves y a fixed share toward zero: -4 becomes -3.7.
    velocity.y += (0.0f - velocity.y) * kVerticalDamping;
    body->SetVelocity(velocity);
}
