#pragma once
// The respawn screen: shown when the character dies (its countdown runs "3", "2", "1"), it brings
// the character back by itself after 4.2 s unless the player did it earlier; it hides as soon as a
// character is back.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Messenger/Messenger.h"

class InputManager : public gv::Component {
    GV_COMPONENT(InputManager)
    MESSENGER_LISTENER(InputManager)
public:
    // The longest a dead player waits for the next character.
    static constexpr float kAutoRespawnSeconds = 4.2f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void OnPlayerDied();
    void OnPlayerRespawned();

    gv::Ref<gv::GameObject> m_respawnText;
};
