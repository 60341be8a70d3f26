/*
 * Creates the player character at the start, after a death and on a skin change, and points the
 * camera at each new one. A death starts a short delay, after which Update watches the input for a
 * respawn request; RespawnPlayer can also be called directly, as the respawn screen's timer does.
 * Each of these paths builds the character through CreatePlayer, which logs a failure and returns
 * null.
 */
#include "game/World/Environment/Respawner.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "game/Camera/CameraFollow.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"

void Respawner::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&Respawner::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&Respawner::OnPlayerSkinSelected>(Events::OnPlayerSkinSelected);
}

void Respawner::Reflect(gv::Reflector& r) {
    r.Field("respawn", respawn);
    r.Field("m_playerTemplate", m_playerTemplate);
}

void Respawner::Awake() {
    // Makes this object reachable through SceneInstance, which the respawn screen uses to find it.
    RegisterSceneInstance();
    Messenger::RegisterAll(*this);
}

void Respawner::Start() {
    gv::GameObject* entrance = world().FindWithTag(kRespawnTag);
    if (!entrance) {
        // A map can be made or edited without one; the player must hear why nobody appears.
        GVDebug::LogError(*this, std::string("the level has no entrance (no object tagged \"") + kRespawnTag +
                                     "\"): there is no character to play");
        return;
    }
    // The entrance replaces any respawn point set in the scene and holds until SetRespawn changes
    // it.
    respawn = entrance;
    if (CameraFollow* camera = CameraFollow::SceneInstance())
        camera->SetPosition(entrance->transform().position());
    RespawnPlayer();
}

gv::Transform* Respawner::RespawnTransform() const {
    gv::GameObject* spot = respawn.Get();
    return spot ? &spot->transform() : nullptr;
}

void Respawner::SetRespawn(gv::Transform* spot) {
    respawn = spot ? &spot->gameObject() : nullptr;
}

// A template given through UsePlayerTemplate wins, then the name set in the scene, then the one
// from the progress data. Null, with an error logged, when no template has that name.
const gv::ObjectTemplate* Respawner::PlayerTemplate() const {
    if (m_playerTemplateOverride) return m_playerTemplateOverride;
    const std::string& name = m_playerTemplate.empty() ? Context::Instance()->PlayerPfb() : m_playerTemplate;
    const gv::ObjectTemplate* found = gv::Resources::FindTemplate(name);
    if (!found) GVDebug::LogError(*this, "no player template '" + name + "'");
    return found;
}

gv::GameObject* Respawner::CreatePlayer(gv::Vec3 position, float rotationDegrees) {
    const gv::ObjectTemplate* playerTemplate = PlayerTemplate();
    if (!playerTemplate) return nullptr;
    // A template that fails to load becomes a logged null, so callers need only one check.
    try {
        return gv::InstantiateIn(world(), *playerTemplate, nullptr, &position, &rotationDegrees);
    } catch (const gv::LoadError& error) {
        GVDebug::LogError(*this, std::string("the player template cannot be built: ") + error.what());
        return nullptr;
    }
}

void Respawner::RespawnPlayer() {
    // Cleared before anything can fail, so that Update does not retry a failed respawn every
    // frame.
    canRespawn = false;
    gv::Transform* spot = RespawnTransform();
    if (!spot) {
        GVDebug::LogWarning(*this, "no respawn point: the character cannot come back");
        return;
    }
    gv::GameObject* player = CreatePlayer(spot->position(), 0.0f);
    if (!player) return;
    currentPlayer = player;
    if (CameraFollow* camera = CameraFollow::SceneInstance()) camera->SetTarget(&player->transform());
    // Sent only once the character exists and the camera follows it; the respawn screen hides and
    // drops its timer on this.
    Messenger::Invoke(Events::OnPlayerRespawned);
}

void Respawner::OnPlayerDied() {
    // Whatever the sticks did during the last life, a stick held through this death must not count.
    horizontalDown = true;
    verticalDown = true;
    // Update does not read the sticks until this has run, so letting go and pushing again within
    // the delay still counts as holding.
    InvokeLater("AllowRespawn", kAllowRespawnDelaySeconds, [this] { AllowRespawn(); });
}

void Respawner::AllowRespawn() {
    canRespawn = true;
}

// A stick counts only on the change from rest to pushed. One held right since the death gives
// nothing; once it reads 0 the flag clears, and the next push returns true. Buttons need no such
// flag, as GetButtonDown reports the press itself.
bool Respawner::RespawnRequested() {
    const gv::VirtualInput& input = gv::VirtualInput::Shared();
    if (input.GetAxis(gv::VirtualInput::kHorizontal) == 0.0f) {
        horizontalDown = false;
    } else if (!horizontalDown) {
        horizontalDown = true;
        return true;
    }
    if (input.GetAxis(gv::VirtualInput::kVertical) == 0.0f) {
        verticalDown = false;
    } else if (!verticalDown) {
        verticalDown = true;
        return true;
    }
    return input.GetButtonDown(gv::VirtualInput::kJump) || input.GetButtonDown(gv::VirtualInput::kHands);
}

void Respawner::Update() {
    if (canRespawn && RespawnRequested()) RespawnPlayer();
}

void Respawner::OnPlayerSkinSelected() {
    gv::GameObject* old = currentPlayer.Get();
    // Between a death and the respawn there is nobody to dress: the next character wears the new skin.
    if (!old || old->IsDestroying()) return;
    // The new character is built before the old one is destroyed, so a failed build leaves the
    // player with the old one. It takes over position and rotation, and no respawn event is sent
    // because nobody died.
    gv::GameObject* player = CreatePlayer(old->transform().position(), old->transform().rotation());
    if (!player) return;
    world().Destroy(old);
    currentPlayer = player;
    if (CameraFollow* camera = CameraFollow::SceneInstance()) camera->SetTarget(&player->transform());
}
