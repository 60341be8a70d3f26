#pragma once
// Reads the virtual controls every frame and drives the character: the stick moves it, "Jump" jumps
// (and its release cuts the jump short), "Hands" takes or drops an item and "Use" uses it.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"

class Hands;

namespace Tarn {

class Player;

class PlayerInput : public gv::Component {
    GV_COMPONENT(PlayerInput)
public:
    void Start() override;
    void Update() override;

    gv::Vec2 directionalInput() const { return m_directionalInput; }

private:
    gv::Ref<Player> m_player;
    gv::Ref<Hands> m_hands;
    gv::Vec2 m_directionalInput;
};

}  // namespace Tarn
