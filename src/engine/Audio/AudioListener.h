#pragma once
// Where the game is heard from (the camera): spatial sources pan by their side of it and fade
// once they are off the screen around it. It runs late, after the camera has moved.

#include "engine/Core/Component.h"
#include "engine/Core/ExecutionOrder.h"

namespace gv {

class AudioListener final : public Component {
    GV_COMPONENT(AudioListener)
public:
    int ExecutionOrder() const override { return ExecutionOrder::kAudioListener; }
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace gv
