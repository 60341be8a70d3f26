#pragma once
// The player's switch for the screen distortion: the Distortion on the same object is enabled exactly
// while the saved setting distortion is on, from the first frame and at every settings change.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Camera/Distortion.h"
#include "game/Messenger/Messenger.h"

class DistortionController : public gv::Component {
    GV_COMPONENT(DistortionController)
    MESSENGER_LISTENER(DistortionController)
public:
    void Awake() override;
    void Start() override;
    void OnSettingsUpdated();

    gv::Ref<Distortion> distortion;
};
