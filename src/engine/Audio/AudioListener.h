#pragma once
// Where the game is heard from (the camera): spatial sources pan against this object's x.

#include "engine/Core/Component.h"

namespace gv {

class AudioListener final : public Component {
    GV_COMPONENT(AudioListener)
public:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace gv
