#pragma once
// A lift: a platform body that rests, travels to its end point, rests and travels back, for ever.
// The body is moved through the physics engine, so what stands on it is pushed up and held; what
// rides on it also travels sideways with it; its motor sounds at each departure (the character sets its own sideways speed every step,
// so friction alone would leave it behind).

#include <array>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Tween/Sequence.h"

class LiftEngine : public gv::Component {
    GV_COMPONENT(LiftEngine)
public:
    // Bodies the platform can carry at once.
    static constexpr size_t kMaxRiders = 8;

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;
    // From the platform's rider area (a trigger on top of it).
    void AddRider(gv::Rigidbody2D* body);
    void RemoveRider(gv::Rigidbody2D* body);

    gv::Ref<gv::Rigidbody2D> m_lift;
    gv::Ref<gv::GameObject> m_endPoint;
    float m_moveTime = 2.0f;
    float m_sleepTime = 1.0f;

    gv::Vec3 start() const { return m_start; }
    gv::Vec3 end() const { return m_end; }

private:
    void MoveLift(gv::Vec2 position);
    void Depart();

    gv::Vec3 m_start;
    gv::Vec3 m_end;
    gv::Vec2 m_target;
    gv::Vec2 m_lastPosition;
    gv::Sequence m_sequence;
    // The motor's sound at each departure, when the lift's object carries a source.
    gv::Ref<gv::AudioSource> m_sound;
    std::array<gv::Ref<gv::Rigidbody2D>, kMaxRiders> m_riders{};
};
