#pragma once
// The respawn screen's animation: each time the screen is shown it plays the digits at their key
// times (calling RespawnAnimationEvents on the same object) and pops the text at each digit.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class RespawnAnimationEvents;

class RespawnCountdown : public gv::Component {
    GV_COMPONENT(RespawnCountdown)
public:
    // How much larger a digit appears before it settles, and how fast it settles.
    static constexpr float kDefaultPopScale = 1.6f;
    static constexpr float kDefaultPopSeconds = 0.3f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Seconds after the screen appears at which "3", "2" and "1" show (set in the scene).
    std::vector<float> m_digitSeconds{0.0f, 1.4f, 2.8f};
    float m_popScale = kDefaultPopScale;
    float m_popSeconds = kDefaultPopSeconds;

private:
    void ShowDigit(size_t index);

    gv::Ref<RespawnAnimationEvents> m_events;
    float m_elapsedSeconds = 0.0f;
    float m_lastDigitSeconds = 0.0f;
    size_t m_nextDigit = 0;
};
