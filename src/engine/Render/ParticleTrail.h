#pragma once
// Particles left along the way: sends out one particle of the object's ParticleEmitter for every
// `spacing` units the object has moved, so a running character leaves a trail behind it and one
// standing still leaves none.

#include "engine/Core/Component.h"
#include "engine/Math/Vec2.h"

namespace gv {

class ParticleEmitter;

class ParticleTrail : public Component {
    GV_COMPONENT(ParticleTrail)
public:
    // At most this many particles per frame, however far the object jumped.
    static constexpr int kMaxPerFrame = 16;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    // Emits for the way moved since the last call; Update calls it every frame.
    void Follow();

private:
    float m_spacingUnits = 0.25f;
    ParticleEmitter* m_emitter = nullptr;  // a companion on the same object
    bool m_started = false;
    Vec2 m_last;
    float m_carriedUnits = 0.0f;
};

}  // namespace gv
