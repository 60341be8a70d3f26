/*
 * Advances the game's clocks, by frame in BeginFrame and by physics step in BeginFixedStep.
 */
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
    s_pauseHolds = 0;
}

void Time::BeginFrame(float unscaledDeltaSeconds) {
    // A negative delta counts as zero, so time never runs backwards.
    s_unscaledDeltaTime = std::max(0.0f, unscaledDeltaSeconds);
    s_unscaledTime += s_unscaledDeltaTime;
    const float scale = s_pauseHolds > 0 ? 0.0f : s_timeScale;
    // Capped before scaling: a 2 s hitch at scale 2 adds 0.67 s of game time.
    s_deltaTime = std::min(s_unscaledDeltaTime, kMaximumDeltaTimeSeconds) * scale;
    s_time += s_deltaTime;
}

void Time::BeginFixedStep() {
    s_inFixedStep = true;
    s_fixedTime += s_fixedDeltaTime;
}

void Time::EndFixedStep() { s_inFixedStep = false; }

}  // namespace gv
