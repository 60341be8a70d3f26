#pragma once
// The character standing in the main menu, dressed in the player's chosen look (head, body, legs)
// on its interface rig, and dressed again whenever a new look is chosen.

#include "engine/Core/Component.h"
#include "game/Messenger/HandlerMarks.h"

class MenuCharacter : public gv::Component {
    GV_COMPONENT(MenuCharacter)
    MESSENGER_LISTENER(MenuCharacter)
public:
    void Awake() override;
    void Start() override;
    void OnPlayerSkinSelected();
};
