#pragma once
// The character standing in the main menu, dressed in the player's chosen look (head, body, legs)
// on its interface rig.

#include "engine/Core/Component.h"

class MenuCharacter : public gv::Component {
    GV_COMPONENT(MenuCharacter)
public:
    void Start() override;
};
