/*
 * Start turns the lamp off; the first trigger entry hands the respawn spot to the scene's
 * Respawner and lights it.
 */
#include "game/World/Environment/CheckPoint.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Environment/Respawner.h"

void CheckPoint::Reflect(gv::Reflector& r) {
    r.Field("m_signal", m_signal);
    r.Field("m_respawnTransform", m_respawnTransform);
}

void CheckPoint::Start() {
    if (Signal* signal = m_signal.Get()) signal->Deactivate();
}

void CheckPoint::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    if (m_isActivated) return;
    // Set before the Respawner is looked up, so an entry uses up the checkpoint even without one.
    m_isActivated = true;
    if (Respawner* respawner = Respawner::SceneInstance()) respawner->respawn = m_respawnTransform;
    if (Signal* signal = m_signal.Get()) signal->Activate();
}
