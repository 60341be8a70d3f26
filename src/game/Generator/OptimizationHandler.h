#pragma once
// Switches its object off when no physics step has seen it inside the active area of the scene's
// OptimizationCore for `disableDelay` seconds; the core switches it on again.

#include "engine/Core/Component.h"

class OptimizationHandler : public gv::Component {
    GV_COMPONENT(OptimizationHandler)
public:
    // Seconds an object stays on after it was last seen inside the active area (set in the scene).
    static constexpr float kDefaultDisableDelaySeconds = 3.0f;

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Switches the object on and restarts the countdown.
    void ResetTimer();

    float disableDelaySeconds() const { return disableDelay; }
    float currentTimeSeconds() const { return currentTime; }
    bool registered() const { return m_registered; }

private:
    float disableDelay = kDefaultDisableDelaySeconds;
    // Seconds left before the object switches itself off. Starts at 0: an object that no physics
    // step has refreshed by its first frame switches off at once.
    float currentTime = 0.0f;
    bool m_registered = false;
};
