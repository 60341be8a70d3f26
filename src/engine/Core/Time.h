#pragma once
// Game time as the components see it. The World advances it once a frame; inside a physics step
// DeltaTime() answers the fixed step.

#include <cstdint>

namespace gv {

class Time {
public:
    static constexpr float kFixedDeltaTimeSeconds = 0.02f;
    // A long hitch (a debugger pause, a slow load) never asks for more game time than this at once.
    static constexpr float kMaximumDeltaTimeSeconds = 1.0f / 3.0f;

    static float DeltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    static double GameTime() { return s_inFixedStep ? s_fixedTime : s_time; }
    static double UnscaledTime() { return s_unscaledTime; }
    static double FixedTime() { return s_fixedTime; }
    static int64_t FrameCount() { return s_frameCount; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    // A screen over the whole game (a full-screen advertisement, a question the platform asks) stops
    // game time while it is up, whatever the time scale is set to; holds nest and the time scale is
    // left as it was.
    static void HoldPause() { ++s_pauseHolds; }
    static void ReleasePause() { s_pauseHolds = s_pauseHolds > 0 ? s_pauseHolds - 1 : 0; }
    static bool IsPauseHeld() { return s_pauseHolds > 0; }
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { s_targetFrameRate = framesPerSecond; }
    static bool InFixedStep() { return s_inFixedStep; }

    // Used by the World only.
    static void Reset();
    static void BeginFrame(float unscaledDeltaSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame() { ++s_frameCount; }

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline float s_fixedDeltaTime = kFixedDeltaTimeSeconds;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline int64_t s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline int s_targetFrameRate = -1;
    static inline bool s_inFixedStep = false;
    static inline int s_pauseHolds = 0;
};

}  // namespace gv
