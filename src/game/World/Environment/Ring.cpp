/*
 * Detects something dropping through the ring by comparing its height on entering and on leaving
 * the trigger, then runs the scene's goal actions and plays the sparks.
 */
#include "game/World/Environment/Ring.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/Collider2D.h"
#include "game/Common/GVDebug.h"

void Ring::Reflect(gv::Reflector& r) {
    r.Field("m_goalParticle", m_goalParticle);
    r.Field("m_tolerance", m_tolerance);
    r.Field("m_onGoal", m_onGoal);
}

void Ring::Awake() {
    for (const SceneAction& action : m_onGoal) {
        // Reports a misspelt call when the level starts instead of at the first goal.
        if (!SceneAction::IsKnownCall(action.call)) GVDebug::LogError(*this, "m_onGoal names an unknown call " + action.call);
    }
}

void Ring::OnTriggerEnter2D(gv::Collider2D& other) { m_positionY = other.transform().position().y; }

void Ring::OnTriggerExit2D(gv::Collider2D& other) {
    // Entering at height 5 with a tolerance of 0.5, leaving at 4.5 or higher does not count, while
    // leaving at 4.4 does.
    if (other.transform().position().y >= m_positionY - m_tolerance) return;
    SceneAction::InvokeAll(m_onGoal, true);
    if (gv::ParticleEmitter* sparks = m_goalParticle.Get()) sparks->Play();
}
