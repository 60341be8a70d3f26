#include "engine/Core/Time.h"

#include <algorithm>

namespace gv {

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_fixedDeltaTime = kFixedDeltaTimeSeconds;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_fixedTime = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_targetFrameRate = -1;
    s_inFixedStep = false;
}

void Time::BeginFrame(float unscaledDeltaSeconds) {
    s_unscaledDeltaTime = std::max(0.0f, unscaledDeltaSeconds);
    s_unscaledTime += s_unscaledDeltaTime;
    s_deltaTime = std::min(s_unscaledDeltaTime, kMaximumDeltaTimeSeconds) * s_timeScale;
    s_time += s_deltaTime;
}

void Time::BeginFixedStep() {
    s_inFixedStep = true;
    s_fixedTime += s_fixedDeltaTime;
}

void Time::EndFixedStep() { s_inFixedStep = false; }

}  // namespace gv
