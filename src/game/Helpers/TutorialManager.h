#pragma once
// Runs the tutorial level ("Tutorial" scene): fills the level from the scene's map, plays its music at
// the saved volumes, starts the camera at the entrance and counts the coins picked up. A death marks
// the character dead and lets it come back half a second later. At the exit the next level of the
// set is unlocked, the coins are added to the progress, the progress is saved and the menu follows;
// the current level stays as it was.

#include <cstdint>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "game/Messenger/Messenger.h"

class MapLoader;

class TutorialManager : public gv::Component {
    GV_COMPONENT(TutorialManager)
    MESSENGER_LISTENER(TutorialManager)
public:
    static constexpr const char* kScene = "Tutorial";
    static constexpr float kRespawnDelaySeconds = 0.5f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnPlayerDied();
    void OnPlayerRespawned() {}
    void OnCoinCollected();
    void OnLevelEnded();

    gv::Ref<gv::GameObject> entrance;  // the objects tagged "Respawn" and "Finish" take their place
    gv::Ref<gv::GameObject> exit;
    gv::Ref<gv::AudioSource> music;
    bool dead = false;
    bool canRespawn = false;
    int32_t coins = 0;

private:
    void LoadMap();

    gv::Ref<MapLoader> m_mapLoader;
    bool m_ended = false;
};
