/*
 * Switches the respawn screen on at a death and off at a respawn, both heard through the
 * messenger, and starts a timer at each death that asks the scene's Respawner for a new character.
 * The respawn event ends the wait, whether the timer or the player caused it.
 */
#include "game/World/Environment/InputManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Routine.h"
#include "engine/Core/WaitForSeconds.h"
#include "game/World/Environment/Respawner.h"

void InputManager::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&InputManager::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&InputManager::OnPlayerRespawned>(Events::OnPlayerRespawned);
}

void InputManager::Reflect(gv::Reflector& r) {
    r.Field("m_respawnText", m_respawnText);
}

void InputManager::Awake() {
    Messenger::RegisterAll(*this);
}

namespace {
gv::Routine RespawnAfter(float seconds) {
    co_await gv::WaitForSeconds(seconds);
    if (Respawner* respawner = Respawner::SceneInstance()) respawner->RespawnPlayer();
}
}  // namespace

void InputManager::OnPlayerDied() {
    if (gv::GameObject* screen = m_respawnText.Get()) screen->SetActive(true);
    StartRoutine(RespawnAfter(kAutoRespawnSeconds));
}

void InputManager::OnPlayerRespawned() {
    if (gv::GameObject* screen = m_respawnText.Get()) screen->SetActive(false);
    // Without this, the timer of a player who came back early would still run out and create a
    // second character.
    StopAllRoutines();
}
