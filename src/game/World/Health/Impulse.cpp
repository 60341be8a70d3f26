/*
 * Looks up the body in Awake and sets its velocity once in Start, from a random angle and speed.
 */
#include "game/World/Health/Impulse.h"

#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "game/Audio/RangeFloatField.h"

void Impulse::Reflect(gv::Reflector& r) {
    r.Field("angle", angle);
    r.Field("force", force);
}

void Impulse::Awake() {
    m_body = gameObject().GetComponent<gv::Body>();
}

// An angle of 90 with a speed of 2 gives a velocity of about (0, 2).
void Impulse::Start() {
    // Angle first, then speed: the shared stream's order keeps seeded runs repeatable.
    const float angleRadians = angle.randomValue() * std::numbers::pi_v<float> / 180.0f;
    const float speed = force.randomValue();
    if (gv::Body* body = m_body.Get())
        body->SetVelocity(gv::Vec2{std::cos(angleRadians), std::sin(angleRadians)} * speed);
}
