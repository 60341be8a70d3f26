#pragma once
// A spinner: from its first frame it turns its object round about the view axis once every 5 s,
// for ever, on real time, so it keeps turning while the game is paused.

#include "engine/Core/Component.h"

class Rotator : public gv::Component {
    GV_COMPONENT(Rotator)
public:
    static constexpr float kTurnDegrees = -359.0f;
    static constexpr float kTurnSeconds = 5.0f;

    void Start() override;
};
