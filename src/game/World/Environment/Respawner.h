#pragma once
// The character's life cycle in a level: creates it at the entrance (the object tagged "Respawn"),
// lets it come back after a death at the last checkpoint touched (by a fresh push of the stick or a
// button once 0.5 s have passed, or by the respawn screen's timer), and swaps it when the skin
// changes. The dead character removes itself (its Health destroys it); nothing here touches it.
// One per level scene.

#include <string>

#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"
#include "game/Messenger/Messenger.h"
#include "game/Singletons/SceneSingleton.h"

namespace gv {
class ObjectTemplate;
class Transform;
}  // namespace gv

class Respawner : public SceneSingleton<Respawner> {
    GV_COMPONENT(Respawner)
    MESSENGER_LISTENER(Respawner)
public:
    static constexpr const char* kRespawnTag = "Respawn";
    // A death blocks manual respawn this long, so a button mashed while dying does not skip it.
    static constexpr float kAllowRespawnDelaySeconds = 0.5f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // A new character at `respawn`, followed by the camera.
    void RespawnPlayer();

    void OnPlayerDied();
    void OnPlayerSkinSelected();

    // The template of the character: the scene's own choice, else the one the progress names.
    void UsePlayerTemplate(const gv::ObjectTemplate* playerTemplate) {
        m_playerTemplateOverride = playerTemplate;
    }

    gv::Transform* RespawnTransform() const;
    void SetRespawn(gv::Transform* spot);
    gv::GameObject* CurrentPlayer() const { return currentPlayer.Get(); }
    bool CanRespawn() const { return canRespawn; }

    gv::Ref<gv::GameObject> respawn;
    gv::Ref<gv::GameObject> currentPlayer;

private:
    const gv::ObjectTemplate* PlayerTemplate() const;
    gv::GameObject* CreatePlayer(gv::Vec3 position, float rotationDegrees);
    void AllowRespawn();
    // True when this frame's input asks for the character back.
    bool RespawnRequested();

    bool canRespawn = false;
    // The sticks count only once they came back to rest since the death.
    bool horizontalDown = true;
    bool verticalDown = true;
    std::string m_playerTemplate;  // empty: the progress' player template
    const gv::ObjectTemplate* m_playerTemplateOverride = nullptr;
};
