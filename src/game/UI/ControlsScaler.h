#pragma once
// Sizes an on-screen control by the player's setting: scale 0.5 + 0.125 x the controls step (the
// default step 4 is full size; the slider's ends 0 and 8 give half and one and a half).

#include "engine/Core/Component.h"
#include "game/Messenger/Messenger.h"

class ControlsScaler : public gv::Component {
    GV_COMPONENT(ControlsScaler)
    MESSENGER_LISTENER(ControlsScaler)
public:
    static constexpr float kSmallestScale = 0.5f;
    static constexpr float kScalePerStep = 0.125f;

    static float ScaleFor(float controlsStep) { return kSmallestScale + kScalePerStep * controlsStep; }

    void Awake() override;
    void OnSettingsUpdated();
};
