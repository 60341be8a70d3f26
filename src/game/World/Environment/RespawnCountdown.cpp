/*
 * Plays the countdown on its own clock, which OnEnable rewinds so that each showing starts again
 * from the first digit. Update shows the digits that have come due, then scales the object from
 * the time since the latest one.
 */
#include "game/World/Environment/RespawnCountdown.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "game/World/Environment/RespawnAnimationEvents.h"

void RespawnCountdown::Reflect(gv::Reflector& r) {
    r.Field("m_digitSeconds", m_digitSeconds);
    r.Field("m_popScale", m_popScale);
    r.Field("m_popSeconds", m_popSeconds);
}

void RespawnCountdown::Awake() {
    m_events = gameObject().GetComponent<RespawnAnimationEvents>();
}

void RespawnCountdown::OnEnable() {
    m_elapsedSeconds = 0.0f;
    m_lastDigitSeconds = 0.0f;
    m_nextDigit = 0;
}

void RespawnCountdown::ShowDigit(size_t index) {
    RespawnAnimationEvents* events = m_events.Get();
    if (!events) return;
    switch (index) {
        case 0:
            events->MakeThree();
            break;
        case 1:
            events->MakeTwo();
            break;
        case 2:
            events->MakeOne();
            break;
        default:
            break;
    }
}

void RespawnCountdown::Update() {
    m_elapsedSeconds += gv::Time::DeltaTime();
    // A long frame may pass several key times; all are played in order and the last one stays. The
    // times must be ascending, because an entry is not looked at before the ones ahead of it are
    // done.
    while (m_nextDigit < m_digitSeconds.size() && m_elapsedSeconds >= m_digitSeconds[m_nextDigit]) {
        m_lastDigitSeconds = m_digitSeconds[m_nextDigit];
        ShowDigit(m_nextDigit++);
    }
    // With the defaults, 0.15 s after a digit settle is 0.5 and the scale is 1.3; from 0.3 s on it
    // stays at 1. A pop time of zero skips the division and the pop.
    const float settle = m_popSeconds > 0.0f ? (m_elapsedSeconds - m_lastDigitSeconds) / m_popSeconds : 1.0f;
    const float scale = 1.0f + (m_popScale - 1.0f) * (1.0f - std::clamp(settle, 0.0f, 1.0f));
    transform().SetLocalScale({scale, scale, 1.0f});
}
