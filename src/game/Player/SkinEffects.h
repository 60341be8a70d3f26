#pragma once
// Decorative look effects (a trail) that the player can switch off in the settings: the object is
// shown exactly while the saved setting skinEffects is on, and follows every change of it.

#include "engine/Core/Component.h"
#include "game/Messenger/Messenger.h"

class SkinEffects : public gv::Component {
    GV_COMPONENT(SkinEffects)
    MESSENGER_LISTENER(SkinEffects)
public:
    void Awake() override;
    void Start() override;
    // Reached while the object is hidden too, so the effects can come back.
    void OnSettingsUpdated();
};
